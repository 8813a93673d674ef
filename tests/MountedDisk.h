#pragma once

// A disk of the test's own that a CTest entry mounts where root may, named by
// an environment variable, and made the current folder while this lives.

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

class MountedDisk
{
public:
    enum class Kind {
        // Two pages of tmpfs (DRAVIK_TEST_SMALL_DISK), filled up by fill().
        Small,
        // A file system on an image in a small tmpfs of its own, the store
        // (DRAVIK_TEST_FAILING_DISK, see failing-disk.sh). fill() fills the
        // store: a write still finds room on the disk, and only its sync
        // finds none beneath.
        FailingSync,
    };

    explicit MountedDisk(Kind kind) : m_kind(kind), m_previous(QDir::currentPath())
    {
        const QString root = qEnvironmentVariable(kind == Kind::Small ? "DRAVIK_TEST_SMALL_DISK"
                                                                      : "DRAVIK_TEST_FAILING_DISK");
        if (root.isEmpty())
            return;
        const QString folder = kind == Kind::Small ? root : root + QStringLiteral("/disk");
        m_store = kind == Kind::Small ? root : root + QStringLiteral("/store");
        m_entered = QFileInfo::exists(folder + QStringLiteral("/mounted")) &&
                    QFileInfo::exists(m_store) && QDir::setCurrent(folder);
    }
    ~MountedDisk()
    {
        if (!m_entered)
            return;
        makeRoom();
        for (const QString &name : entriesOf(QStringLiteral(".")))
            if (!namesOfItsOwn().contains(name))
                QFile::remove(name);
        QDir::setCurrent(m_previous);
    }
    MountedDisk(const MountedDisk &) = delete;
    MountedDisk &operator=(const MountedDisk &) = delete;

    QString unavailable() const
    {
        if (m_entered)
            return {};
        return m_kind == Kind::Small
                   ? QStringLiteral("no small disk is mounted for this run (CTest mounts one "
                                    "where root may)")
                   : QStringLiteral("no disk whose syncs fail is mounted for this run (CTest "
                                    "mounts one on Linux where root may make a loop device)");
    }
    void fill()
    {
        QFile filler(fillerName());
        if (!filler.open(QIODevice::WriteOnly))
            return;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    void makeRoom() { QFile::remove(fillerName()); }

    // Room left where the current folder is, and in the store beneath it.
    qint64 roomOnDisk() const { return QStorageInfo(QDir::currentPath()).bytesAvailable(); }
    qint64 roomInStore() const { return QStorageInfo(m_store).bytesAvailable(); }

    // The names the disk keeps in the folder besides the test's own.
    QStringList namesOfItsOwn() const { return {QStringLiteral("mounted")}; }

private:
    QString fillerName() const { return m_store + QStringLiteral("/filler"); }

    Kind m_kind;
    QString m_previous;
    QString m_store;
    bool m_entered = false;
};
