/*
 * Runs git in a given folder as a child process and waits for it, with no time limit. RunGit only
 * records whether git started, whether it exited normally with status 0, and what it printed. Git
 * turns any failure into an EditorError. UncommittedFiles instead returns nullopt when the folder
 * is in no work tree or git cannot start. It throws only when git works but cannot list the
 * changed files.
 */
#include "GitProcess.h"

#include "rom/EditorError.h"

#include <QProcess>

namespace {

struct GitRun {
    bool started = false;
    bool succeeded = false;
    QByteArray out;
    QString err;
};

GitRun RunGit(const QString& folder, const QStringList& arguments) {
    QProcess git;
    git.setWorkingDirectory(folder);
    git.start(QStringLiteral("git"), arguments);
    GitRun run;
    // -1 waits with no time limit, for both the start and the finish.
    run.started = git.waitForStarted(-1);
    if (!run.started) {
        run.err = git.errorString();
        return run;
    }
    git.waitForFinished(-1);
    // A crash counts as a failure even if it left an exit code of 0.
    run.succeeded = git.exitStatus() == QProcess::NormalExit && git.exitCode() == 0;
    run.out = git.readAllStandardOutput();
    run.err = QString::fromLocal8Bit(git.readAllStandardError()).trimmed();
    return run;
}

// With -z, git separates names with NUL bytes, so names holding spaces or newlines survive. The
// empty piece after the last NUL is dropped.
QStringList NulSeparated(const QByteArray& bytes) {
    QStringList names;
    for (const QByteArray& name : bytes.split('\0')) {
        if (!name.isEmpty()) {
            names << QString::fromLocal8Bit(name);
        }
    }
    return names;
}

} // namespace

QString Git(const QString& folder, const QStringList& arguments) {
    const GitRun git = RunGit(folder, arguments);
    if (!git.started) {
        throw EditorError("git cannot be started: " + git.err.toStdString());
    }
    if (!git.succeeded) {
        // Git's own wording is checked, so that a folder outside any repository gets the short
        // message that GitProcess.h promises.
        throw EditorError(folder.toStdString() + ": " +
                          (git.err.contains(QLatin1String("not a git repository"))
                               ? std::string("not in a git work tree")
                               : "git " + arguments.join(QLatin1Char(' ')).toStdString() +
                                     " failed: " + git.err.toStdString()));
    }
    return QString::fromLocal8Bit(git.out).trimmed();
}

std::optional<QStringList> UncommittedFiles(const QString& folder) {
    // If git cannot start, succeeded stays false, so that case also ends in nullopt here rather
    // than an error.
    const GitRun inside =
        RunGit(folder, {QStringLiteral("rev-parse"), QStringLiteral("--is-inside-work-tree")});
    if (!inside.succeeded || inside.out.trimmed() != "true") {
        return std::nullopt;
    }
    // In a repository with no commits, HEAD does not resolve, so there is nothing to diff against.
    const bool committed = RunGit(folder, {QStringLiteral("rev-parse"), QStringLiteral("--verify"),
                                           QStringLiteral("--quiet"), QStringLiteral("HEAD")})
                               .succeeded;
    // diff HEAD covers both staged and unstaged changes, and --relative limits the output to the
    // folder, with paths relative to it. Without a commit, every tracked file is listed instead.
    const GitRun changed =
        committed ? RunGit(folder, {QStringLiteral("diff"), QStringLiteral("HEAD"),
                                    QStringLiteral("--name-only"), QStringLiteral("-z"),
                                    QStringLiteral("--relative"), QStringLiteral("--")})
                  : RunGit(folder, {QStringLiteral("ls-files"), QStringLiteral("-z")});
    // Once the folder is known to be in a work tree, a failed listing is an error rather than
    // nullopt, so the overwrite check is not skipped without notice.
    if (!changed.succeeded) {
        throw EditorError(folder.toStdString() +
                          ": git cannot tell which files have "
                          "uncommitted changes: " +
                          changed.err.toStdString());
    }
    return NulSeparated(changed.out);
}
