// The get-file dialog the Carbon-era kits offer (xtxdcore 20): the open panel of the platform's
// panel service with, below its files, a custom area of the check boxes of an item list of the
// XTension's resources, which the XTension's event procedure negotiates, fills and toggles.
#include "platform/appkit/AlertService.h"
#include "platform/filemanager/FSCatalog.h"
#include "sim/quarkxpress/host/HostCall.h"
#include "sim/quarkxpress/host/HostTables.h"
#include "sim/quarkxpress/host/xd/XDDialog.h"
#include "sim/quarkxpress/host/xd/XDDialogs.h"
#include "sim/quarkxpress/host/xd/XDResources.h"

#include <QCheckBox>
#include <QFile>
#include <QMouseEvent>
#include <QWidget>

#include <vector>

namespace sim::quarkxpress {

namespace {

// Where the area begins in the dialog's window, and the most it can be given.
constexpr std::int16_t kAreaTop = 420;
constexpr std::int16_t kAreaLeft = 20;
constexpr std::int16_t kMostWidth = 560;
constexpr std::int16_t kMostHeight = 120;
constexpr int kMostNegotiations = 4;

bool operator==(const xtrect& a, const xtrect& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// The custom area: the item list's check boxes, which take no click themselves; a mouse-down
// anywhere in it goes to the event procedure, and the boxes show the values it leaves.
class CustomArea final : public QWidget {
public:
    CustomArea(const XDDialogResource& items, xtnaveventproc proc, void* data)
        : proc_(proc)
        , data_(data)
    {
        record_.area = { kAreaTop, kAreaLeft, kAreaTop, kAreaLeft };
        for (const XDItemResource& item : items.items) {
            auto* box = new QCheckBox(item.text, this);
            box->setAttribute(Qt::WA_TransparentForMouseEvents);
            boxes_.push_back(box);
            rects_.push_back({});
            source_.push_back(item.rect);
        }
        values_.assign(boxes_.size(), 0);
        record_.itemcount = std::int16_t(boxes_.size());
        record_.itemrects = rects_.data();
        record_.itemvalues = values_.data();
    }

    // The area asked for, offered again clipped to what the dialog can give until the
    // procedure agrees; then the items placed in it and the start call.
    void negotiateAndStart()
    {
        xtrect offered = record_.area;
        for (int round = 0; round < kMostNegotiations; ++round) {
            record_.area = offered;
            call(XT_NAV_CUSTOMIZE);
            const xtrect asked = record_.area;
            xtrect given = asked;
            given.right = std::int16_t(std::min<int>(given.right, offered.left + kMostWidth));
            given.bottom = std::int16_t(std::min<int>(given.bottom, offered.top + kMostHeight));
            if (given == offered)
                break;
            offered = given;
        }
        const xtrect& area = record_.area;
        setFixedSize(std::max(0, area.right - area.left), std::max(0, area.bottom - area.top));
        for (std::size_t i = 0; i < boxes_.size(); ++i) {
            const QRect& r = source_[i];
            rects_[i] = { std::int16_t(area.top + r.top()), std::int16_t(area.left + r.left()),
                std::int16_t(area.top + r.bottom() + 1), std::int16_t(area.left + r.right() + 1) };
            boxes_[i]->setGeometry(r);
        }
        call(XT_NAV_START);
    }

    void call(std::int32_t selector)
    {
        record_.selector = selector;
        if (proc_)
            proc_(&record_, data_);
        for (std::size_t i = 0; i < boxes_.size(); ++i)
            boxes_[i]->setChecked(values_[i] != 0);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        record_.where
            = { std::int16_t(record_.area.top + at.y()), std::int16_t(record_.area.left + at.x()) };
        call(XT_NAV_EVENT);
    }

private:
    xtnaveventproc proc_;
    void* data_;
    xtnavcallbackrec record_ {};
    std::vector<QCheckBox*> boxes_;
    std::vector<QRect> source_;
    std::vector<xtrect> rects_;
    std::vector<std::int32_t> values_;
};

XTError xdGetFile(XTHandle spec, std::int16_t itemlist, QXStringRef message, xtnaveventproc proc,
    void* data, FSRef* chosen)
{
    return HostCall(HostOp::xdGetFile, itemlist, message)
        .serve(
            [&](QuarkXPressHost& host) {
                const QString* prompt = host.handles().strings.find(message);
                if (!prompt)
                    return kParamErr;
                const XDDialogResource* items = nullptr;
                if (itemlist != 0) {
                    ResourceSpec* resources = host.handles().resourceSpecs.find(spec);
                    if (!resources)
                        return kParamErr;
                    const auto& lists = resourcesOf(*resources).itemLists;
                    const auto found = lists.constFind(itemlist);
                    if (found == lists.cend())
                        return kResourceNotFoundErr;
                    items = &*found;
                }
                appkit::PanelRequest request;
                request.kind = appkit::PanelRequest::Kind::OpenFile;
                request.message = *prompt;
                request.chooser = QStringLiteral("xdGetFile");
                if (XDDialogs* dialogs = host.dialogs(); dialogs && dialogs->front())
                    request.sheetParent = dialogs->front()->surface();
                std::unique_ptr<CustomArea> area;
                if (items) {
                    area = std::make_unique<CustomArea>(*items, proc, data);
                    area->negotiateAndStart();
                    request.accessory = area.get();
                }
                const QStringList paths = appkit::alertService().runPanel(request);
                XTError result = XTError(userCanceledErr);
                if (!paths.isEmpty()) {
                    const QByteArray path = QFile::encodeName(paths.first());
                    result = XTError(FSPathMakeRef(
                        reinterpret_cast<const UInt8*>(path.constData()), chosen, nullptr));
                    if (result == XT_NOERR && area)
                        area->call(XT_NAV_ACCEPT);
                }
                if (area)
                    area->call(XT_NAV_TERMINATE);
                return result;
            },
            chosen);
}

} // namespace

void addGetFileOps(HostTables& tables)
{
    SIM_QXP_SLOT(tables, xdGetFile);
}

} // namespace sim::quarkxpress
