#include "project_file_watcher.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

namespace abacor {

ProjectFileWatcher::ProjectFileWatcher(const QString& path, QObject* parent)
    : QObject(parent), m_path(path) {
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(kQuietMilliseconds);
    connect(&m_quiet, &QTimer::timeout, this, &ProjectFileWatcher::Settled);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &ProjectFileWatcher::Touched);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &ProjectFileWatcher::Touched);
    const QString folder = QFileInfo(m_path).absolutePath();
    if (QFileInfo(folder).isDir()) m_watcher.addPath(folder);
    WatchFile();
    m_reported = StampNow();
}

ProjectFileWatcher::Stamp ProjectFileWatcher::StampNow() const {
    struct stat status {};
    if (::stat(QFile::encodeName(m_path).constData(), &status) != 0) return {};
    // The change time moves with every write and every rename, also one that puts an older file
    // in place; the rest tells apart what a coarse clock would not.
    return {true,
            static_cast<quint64>(status.st_ino),
            static_cast<qint64>(status.st_size),
            static_cast<qint64>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec,
            static_cast<qint64>(status.st_ctim.tv_sec) * 1'000'000'000 + status.st_ctim.tv_nsec};
}

void ProjectFileWatcher::SettleNow() {
    if (!m_quiet.isActive() && StampNow() == m_reported) return;
    m_quiet.stop();
    Settled();
}

void ProjectFileWatcher::WatchFile() {
    if (QFileInfo::exists(m_path) && !m_watcher.files().contains(m_path)) m_watcher.addPath(m_path);
}

void ProjectFileWatcher::Touched() {
    WatchFile();
    m_quiet.start();
}

void ProjectFileWatcher::Settled() {
    WatchFile();
    // The folder is watched for renames, so any file of it that changes ends here: only a change
    // of this one is reported. A file that has gone leaves the window as it is; its return is a
    // change of its own.
    const Stamp now = StampNow();
    const bool changed = now != m_reported;
    m_reported = now;
    if (changed && now.exists) emit Changed();
}

}  // namespace abacor
