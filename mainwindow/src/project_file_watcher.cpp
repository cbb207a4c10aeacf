#include "project_file_watcher.h"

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
    const QFileInfo file(m_path);
    if (!file.exists()) return {};
    return {true, file.size(), file.lastModified()};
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
    // A file that has gone leaves the window as it is; its return is a change of its own.
    m_reported = StampNow();
    if (m_reported.exists) emit Changed();
}

}  // namespace abacor
