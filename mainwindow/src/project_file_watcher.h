#pragma once
// Watches the project file for a script author who edits it beside the running program. Editors
// save either by writing the file in place or by writing a new file and renaming it over the old
// one, which leaves a watch on the old file behind; so the folder is watched too, and the file
// watched again whenever it is there. A burst of writes (an editor's save is often several)
// gives one report, once the file has been quiet for a moment. While the file is missing
// nothing is reported; its return is. Other files of the folder changing report nothing.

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

    // Reports at once a change that is still waiting for its quiet time, or that the watch has
    // not heard of yet: for a window that must know the file as it is before it goes on, such as
    // one that applies a value typed while the file was being saved.
    void SettleNow();

signals:
    // The file exists and has changed since it was last reported or since the watch began.
    void Changed();

private:
    void Touched();
    void Settled();
    // Watches the file again where a rename has replaced it.
    void WatchFile();

    // What the file looked like when its last change was reported, to tell an unheard change.
    struct Stamp {
        bool exists = false;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modified = 0;  // nanoseconds
        qint64 changed = 0;   // nanoseconds

        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    Stamp StampNow() const;

    QString m_path;
    QFileSystemWatcher m_watcher;
    QTimer m_quiet;
    Stamp m_reported;
};

}  // namespace abacor
