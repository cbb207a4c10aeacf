#pragma once
// Watches the project file for a script author who edits it beside the running program. Editors
// save either by writing the file in place or by writing a new file and renaming it over the old
// one, which leaves a watch on the old file behind; so the folder is watched too, and the file
// watched again whenever it is there. A burst of writes (an editor's save is often several)
// gives one report, once the file has been quiet for a moment. While the file is missing
// nothing is reported; its return is.

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

namespace abacor {

class ProjectFileWatcher : public QObject {
    Q_OBJECT

public:
    // How long the file must be quiet before a change is reported.
    static constexpr int kQuietMilliseconds = 200;

    ProjectFileWatcher(const QString& path, QObject* parent);

signals:
    // The file exists and has changed since it was last reported or since the watch began.
    void Changed();

private:
    void Touched();
    void Settled();
    // Watches the file again where a rename has replaced it.
    void WatchFile();

    QString m_path;
    QFileSystemWatcher m_watcher;
    QTimer m_quiet;
};

}  // namespace abacor
