/*
 * Runs real windows through the modal loop and the sheet functions and checks how each run ends
 * and with which code. runModalForWindow blocks, so whatever is to happen during a run is queued
 * beforehand as a zero-delay timer that fires inside the modal loop. A run ends through an
 * explicit stop or through its window going away, and a sheet reports its end through a completion
 * callback that must run once for each time it is begun.
 */
#include "platform/appkit/ModalSession.h"

#include "platform/appkit/Sheet.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using appkit::ModalResponseCancel;
using appkit::ModalResponseStop;

TEST(ModalSession, WindowGoingAwayEndsTheRunWithCancel)
{
    const struct {
        const char* name;
        std::function<void(QWidget*)> act;
    } cases[] = {
        { "closed", [](QWidget* w) { w->close(); } },
        { "hidden", [](QWidget* w) { w->hide(); } },
        { "destroyed", [](QWidget* w) { delete w; } },
    };
    for (const auto& c : cases) {
        auto* window = new QWidget;
        // The guard turns null when the case itself destroys the window, so the delete at the end
        // of the round frees the window in the other cases and does nothing in that one.
        const QPointer<QWidget> guard(window);
        QTimer::singleShot(0, window, [window, &c] {
            EXPECT_EQ(QApplication::modalWindow(), window->windowHandle()) << c.name;
            c.act(window);
        });
        EXPECT_EQ(appkit::runModalForWindow(window), ModalResponseCancel) << c.name;
        delete guard;
    }
}

TEST(ModalSession, WindowIsNonModalAgainAfterTheRun)
{
    QWidget window;
    // Stopping leaves the window on screen, unlike closing or hiding it, so the test can look at
    // its modality after the run.
    QTimer::singleShot(0, &window, [] { appkit::stopModalWithCode(3); });
    EXPECT_EQ(appkit::runModalForWindow(&window), 3);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::modalWindow(), nullptr);
}

TEST(ModalSession, StopEndsTheInnermostRun)
{
    QWidget outer;
    QWidget inner;
    std::vector<int> results;
    // The runs nest: the outer run's timer starts the inner run, whose own timer stops it with 2.
    // That result is stored before the stop with 1 reaches the outer run, which gives the order 2,
    // 1.
    QTimer::singleShot(0, &outer, [&] {
        QTimer::singleShot(0, &inner, [] { appkit::stopModalWithCode(2); });
        results.push_back(appkit::runModalForWindow(&inner));
        appkit::stopModalWithCode(1);
    });
    results.push_back(appkit::runModalForWindow(&outer));
    EXPECT_EQ(results, (std::vector<int> { 2, 1 }));

    appkit::stopModal(); // no run: nothing happens
}

TEST(ModalSession, SheetRunModallyEndsWithTheCodeOfItsCompletion)
{
    // A sheet run modally whose end handler stops the run: ending the sheet hides it, which
    // alone would cancel the run; the explicit stop of the handler wins.
    QWidget window;
    window.show();
    QWidget sheet;
    std::vector<int> completions;
    ASSERT_TRUE(appkit::beginSheet(&sheet, &window, [&](int code) {
        completions.push_back(code);
        appkit::stopModal();
    }));
    QTimer::singleShot(0, &sheet, [&sheet] { appkit::endSheet(&sheet, 7); });

    EXPECT_EQ(appkit::runModalForWindow(&sheet), ModalResponseStop);
    EXPECT_EQ(completions, std::vector<int> { 7 });
    EXPECT_FALSE(sheet.isVisible());
}

TEST(Sheet, CompletionRunsOnceWithTheEndingCode)
{
    const struct {
        const char* name;
        std::function<void(QWidget*)> end;
        int code;
    } cases[] = {
        { "ended", [](QWidget* s) { appkit::endSheet(s, 5); }, 5 },
        { "closed", [](QWidget* s) { s->close(); }, ModalResponseCancel },
        { "destroyed", [](QWidget* s) { delete s; }, ModalResponseCancel },
    };
    for (const auto& c : cases) {
        QWidget window;
        window.show();
        auto* sheet = new QWidget;
        const QPointer<QWidget> guard(sheet);
        std::vector<int> completions;
        ASSERT_TRUE(
            appkit::beginSheet(sheet, &window, [&](int code) { completions.push_back(code); }));
        EXPECT_TRUE(sheet->isVisible()) << c.name;
        EXPECT_EQ(sheet->windowModality(), Qt::WindowModal) << c.name;
        EXPECT_TRUE(appkit::isSheetUp(sheet)) << c.name;

        c.end(sheet);
        EXPECT_EQ(completions, std::vector<int> { c.code }) << c.name;
        // After the destroyed case this passes null, which must also count as not up.
        EXPECT_FALSE(appkit::isSheetUp(guard)) << c.name;
        // If the sheet still exists, ending and hiding it once more must not call the completion a
        // second time.
        if (guard) {
            EXPECT_FALSE(guard->isVisible()) << c.name;
            appkit::endSheet(guard, 9);
            guard->hide();
            EXPECT_EQ(completions.size(), 1u) << c.name;
        }
        delete guard;
    }
}

TEST(Sheet, CompletionMayBeginTheSheetAgain)
{
    QWidget window;
    window.show();
    QWidget sheet;
    std::vector<int> codes;
    // Held in a std::function so that the lambda can pass itself on by reference. The size check
    // limits it to one reopening; otherwise each ending would begin the sheet again.
    std::function<void(int)> reopenOnce = [&](int code) {
        codes.push_back(code);
        if (codes.size() == 1) {
            EXPECT_TRUE(appkit::beginSheet(&sheet, &window, reopenOnce));
        }
    };
    ASSERT_TRUE(appkit::beginSheet(&sheet, &window, reopenOnce));
    appkit::endSheet(&sheet, 1);
    // The sheet was begun anew from within endSheet, so endSheet must not hide it or clear its
    // state after calling the completion.
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_TRUE(appkit::isSheetUp(&sheet));

    appkit::endSheet(&sheet, 2);
    EXPECT_EQ(codes, (std::vector<int> { 1, 2 }));
    EXPECT_FALSE(sheet.isVisible());
}

TEST(Sheet, RefusesWhatCannotBeASheet)
{
    QWidget window;
    window.show();
    QWidget sheet;
    int completions = 0;
    const auto count = [&completions](int) { ++completions; };
    // Refused are a missing sheet, a missing parent and a window as its own sheet. The refusals
    // must not call the completion either, which the final count of 1 confirms.
    EXPECT_FALSE(appkit::beginSheet(nullptr, &window, count));
    EXPECT_FALSE(appkit::beginSheet(&sheet, nullptr, count));
    EXPECT_FALSE(appkit::beginSheet(&window, &window, count));
    EXPECT_FALSE(sheet.isVisible());

    ASSERT_TRUE(appkit::beginSheet(&sheet, &window, count));
    EXPECT_FALSE(appkit::beginSheet(&sheet, &window, count)) << "already up";
    appkit::endSheet(&sheet, 0);
    EXPECT_EQ(completions, 1);
}
