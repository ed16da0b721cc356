/*
 * Turns the kernel's mount list into the table of volumes shown to the user. readSystemVolumeTable
 * drives it: the text is parsed into entries, mounts that are not folders are dropped, a name for
 * "/" is looked up, and volumeTableFromMounts filters, merges and orders the rest. The other
 * functions work only on their arguments, apart from labelForDevice, which reads the disk. The
 * order of the entries carries meaning throughout, because a later mount on a point covers an
 * earlier one.
 */
#include "platform/filemanager/MountInfo.h"

#include "platform/filemanager/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <algorithm>
#include <array>

namespace filemanager {

namespace {

// Works on bytes and converts to text only at the end, since a character of several bytes may be
// escaped byte by byte. "\040" gives (0 << 6) | (4 << 3) | 0 = 32, a space. A backslash without
// three octal digits after it is kept as it stands.
QString decodeOctalEscapes(QByteArrayView field)
{
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const auto isOctal = [&](qsizetype at) {
            return at < field.size() && field[at] >= '0' && field[at] <= '7';
        };
        if (field[i] == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
            bytes += char(
                ((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0'));
            i += 3;
        } else {
            bytes += field[i];
        }
    }
    return QFile::decodeName(bytes);
}

// udev writes unsafe characters of a label as "\xNN".
QString decodeHexEscapes(const QByteArray& name)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < name.size(); ++i) {
        bool ok = false;
        const int value = name.mid(i + 2, 2).toInt(&ok, 16);
        // All four characters of an escape must be there: "Data\x20Disk" becomes "Data Disk",
        // while a cut-off "\x2" at the end is copied unchanged.
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' && ok) {
            bytes += char(value);
            i += 3;
        } else {
            bytes += name[i];
        }
    }
    return QString::fromUtf8(bytes);
}

bool isAtOrBelowAny(const QString& path, std::initializer_list<const char*> folders)
{
    return std::any_of(folders.begin(), folders.end(),
        [&](const char* folder) { return isPathAtOrBelow(path, QLatin1String(folder)); });
}

} // namespace

std::vector<MountEntry> parseMountInfo(const QByteArray& text)
{
    // "id parent major:minor root mountpoint options [optional…] - type source superoptions"
    std::vector<MountEntry> entries;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype separator = fields.indexOf(QByteArray("-"));
        // Six fixed fields come before the optional ones, so the "-" stands at index 6 at the
        // earliest; its position varies, hence the search. Type and source must follow it. The
        // empty piece after the last newline has no "-" (index -1) and is dropped here too.
        if (separator < 6 || fields.size() < separator + 3)
            continue;
        entries.push_back({ decodeOctalEscapes(fields[4]),
            decodeOctalEscapes(fields[separator + 1]), decodeOctalEscapes(fields[separator + 2]) });
    }
    return entries;
}

bool isPseudoFileSystem(const MountEntry& entry)
{
    static const std::array<QLatin1String, 22> kernelTypes = {
        QLatin1String("proc"),
        QLatin1String("sysfs"),
        QLatin1String("cgroup"),
        QLatin1String("cgroup2"),
        QLatin1String("devtmpfs"),
        QLatin1String("devpts"),
        QLatin1String("mqueue"),
        QLatin1String("securityfs"),
        QLatin1String("debugfs"),
        QLatin1String("tracefs"),
        QLatin1String("bpf"),
        QLatin1String("pstore"),
        QLatin1String("configfs"),
        QLatin1String("fusectl"),
        QLatin1String("autofs"),
        QLatin1String("hugetlbfs"),
        QLatin1String("binfmt_misc"),
        QLatin1String("rpc_pipefs"),
        QLatin1String("efivarfs"),
        QLatin1String("nsfs"),
        QLatin1String("selinuxfs"),
        QLatin1String("fuse.portal"),
    };
    const QString& type = entry.fileSystemType;
    if (std::find(kernelTypes.begin(), kernelTypes.end(), type) != kernelTypes.end())
        return true;
    if (isAtOrBelowAny(entry.mountPoint, { "/proc", "/sys", "/dev" }))
        return true;
    // Only a tmpfs below /run is hidden here; one mounted at /tmp, for instance, remains a volume.
    if (type == QLatin1String("tmpfs") && isAtOrBelowAny(entry.mountPoint, { "/run" }))
        return true;
    // Each installed snap package is a read-only image mounted below /snap.
    if (type == QLatin1String("squashfs") && isAtOrBelowAny(entry.mountPoint, { "/snap" }))
        return true;
    // An overlay is hidden unless it is the root itself, as in a container, where dropping it
    // would leave the table without "/".
    return type == QLatin1String("overlay") && entry.mountPoint != QLatin1String("/");
}

bool isNetworkFileSystemType(const QString& type)
{
    static const std::array<QLatin1String, 17> networkTypes = {
        QLatin1String("nfs"),
        QLatin1String("nfs4"),
        QLatin1String("cifs"),
        QLatin1String("smb3"),
        QLatin1String("smbfs"),
        QLatin1String("ncpfs"),
        QLatin1String("afs"),
        QLatin1String("ceph"),
        QLatin1String("glusterfs"),
        QLatin1String("lustre"),
        QLatin1String("9p"),
        QLatin1String("davfs"),
        QLatin1String("fuse.sshfs"),
        QLatin1String("fuse.rclone"),
        QLatin1String("fuse.s3fs"),
        QLatin1String("fuse.glusterfs"),
        QLatin1String("fuse.davfs2"),
    };
    // The whole type must match, so FUSE file systems are listed with their subtype.
    return std::find(networkTypes.begin(), networkTypes.end(), type) != networkTypes.end();
}

VolumeTable volumeTableFromMounts(const std::vector<MountEntry>& mounts, const QString& rootName)
{
    std::vector<Volume> volumes;
    for (const MountEntry& entry : mounts) {
        const QString mountPoint = cleanAbsolutePath(entry.mountPoint);
        if (mountPoint.isEmpty() || isPseudoFileSystem(entry))
            continue;
        // The later mount is also appended at the end, so mounts on /a, /b, /a give the order /b,
        // /a.
        std::erase_if(volumes, [&](const Volume& v) { return v.mountPoint == mountPoint; });
        // The last component of "/media/usb" is "usb"; for "/" it is empty, which is why the root
        // gets its name separately below.
        volumes.push_back({ mountPoint, mountPoint.section('/', -1), entry.fileSystemType });
    }
    const auto root = std::find_if(volumes.begin(), volumes.end(),
        [](const Volume& v) { return v.mountPoint == QLatin1String("/"); });
    if (root != volumes.end()) {
        // The name must be set before the rotation, after which this iterator points at whatever
        // volume moved into the root's old place. Rotating [/a, /, /b] gives [/, /a, /b], so the
        // others keep their order.
        root->name = rootName;
        std::rotate(volumes.begin(), root, root + 1);
    }
    return VolumeTable(std::move(volumes));
}

QString labelForDevice(const QString& device, const QString& byLabelFolder)
{
    const QString target = QFileInfo(device).canonicalFilePath();
    if (target.isEmpty())
        return {};
    // The links lead to device nodes, which are not regular files, so QDir::System is needed to
    // have them listed.
    const QFileInfoList links = QDir(byLabelFolder).entryInfoList(QDir::System | QDir::Files);
    for (const QFileInfo& link : links) {
        // Both sides are resolved to canonical paths, so a device given by an alias still matches
        // its label link.
        if (link.canonicalFilePath() == target)
            return decodeHexEscapes(QFile::encodeName(link.fileName()));
    }
    return {};
}

VolumeTable readSystemVolumeTable()
{
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<MountEntry> mounts = parseMountInfo(file.readAll());
    // Single files can be mount points too, as with bind mounts, and cannot serve as volumes.
    std::erase_if(mounts, [](const MountEntry& m) { return !QFileInfo(m.mountPoint).isDir(); });

    QString rootName;
    // Searched from the end, because the last mount on "/" is the one volumeTableFromMounts keeps;
    // the first could name a covered file system.
    const auto root = std::find_if(mounts.rbegin(), mounts.rend(),
        [](const MountEntry& m) { return m.mountPoint == QLatin1String("/"); });
    if (root != mounts.rend())
        rootName = labelForDevice(root->source, QStringLiteral("/dev/disk/by-label"));
    if (rootName.isEmpty())
        rootName = QSysInfo::machineHostName();
    return volumeTableFromMounts(mounts, rootName);
}

} // namespace filemanager
