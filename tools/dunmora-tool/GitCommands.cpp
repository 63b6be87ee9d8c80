// Two people, one hack: git's merge driver and diff converter for the folder of export-all, and
// the one command that tells a work tree to use them.
#include "CommandLine.h"
#include "Commands.h"
#include "GitProcess.h"
#include "batch/FolderFileMerge.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The name of the driver in git's configuration and in .gitattributes.
const QString kDriver = QStringLiteral("dunmora");

// The kind is decided from the file name alone. That is why merge-file prefers --name (git's %P)
// over OURS, which git may give as a temporary name.
FolderFileKind KindOf(const QString& name) {
    return FolderFileKindOf(LocalPath(name));
}

// Single quotes keep every character but the quote itself as it is for the shell git runs the
// driver with.
QString ShellQuoted(const QString& text) {
    // Each single quote becomes '\'' (close the quote, an escaped quote, reopen it). So a path
    // such as it's becomes 'it'\''s', and the shell reads it back unchanged.
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

int RunMergeFile(const QStringList& arguments) {
    CommandLine line(
        QStringLiteral("merge-file"),
        QStringLiteral(
            "Merge two changed versions of a file of the folder export-all writes (a map, a "
            "T/P/I/E file or settings.txt) against their common base, as git's merge driver: "
            "cell by cell and field by field, one line each. A conflict stands only where both "
            "sides changed the same line to different values, and then on that line alone, "
            "as \"<<<<<<< ours: A ||||||| base: B ======= theirs: C >>>>>>>\", so the file "
            "keeps its line numbers and import-all --check names the line. Files whose lines "
            "do not correspond are merged whole. The result replaces OURS, written whole or "
            "not at all.\n\nIn .git/config (git-setup writes it):\n"
            "  [merge \"dunmora\"]\n    driver = dunmora-tool merge-file %O %A %B --name %P"));
    line.addPositional(QStringLiteral("BASE"), QStringLiteral("The common ancestor (git's %O)."));
    line.addPositional(QStringLiteral("OURS"),
                       QStringLiteral("Our version, replaced by the result (git's %A)."));
    line.addPositional(QStringLiteral("THEIRS"), QStringLiteral("Their version (git's %B)."));
    line.addOption({QStringLiteral("name"),
                    QStringLiteral("The file's path in the repository (git's %P), which tells "
                                   "its kind and names it in messages; else OURS's name."),
                    QStringLiteral("NAME")});
    line.setExitStatus(QStringLiteral("0 merged cleanly, 1 merged with conflicts (each named on "
                                      "standard error), 2 trouble (a file that cannot be read "
                                      "or written) or a usage error."));
    if (!line.parse(arguments)) {
        return 0;
    }
    // OURS is the second positional argument because git passes %O %A %B, base first.
    const QString ours = line.positional(1);
    // Without --name, the kind and messages come from OURS's own path.
    const QString name =
        line.isSet(QStringLiteral("name")) ? line.value(QStringLiteral("name")) : ours;
    // EditorError is caught here and turned into 2, because status 1 already means "merged with
    // conflicts", and trouble must not look like a merge that git could accept.
    try {
        const FolderFileMerge merge =
            MergeFolderFile(KindOf(name), ReadImportFile(line.positional(0)), ReadImportFile(ours),
                            ReadImportFile(line.positional(2)));
        // The merged bytes are written even when there are conflicts, since the conflict markers
        // are part of the result. Each conflict is then named on standard error.
        WriteOutputFile(ours, merge.bytes);
        for (const std::string& conflict : merge.conflicts) {
            PrintError(name.toStdString() + ": conflict at " + conflict + "\n");
        }
        // Git's merge-driver convention is 0 for a clean merge and non-zero to leave the file
        // marked conflicted.
        return merge.conflicts.empty() ? 0 : 1;
    } catch (const EditorError& error) {
        PrintError(std::string(kToolName) + " merge-file: " + error.what() + "\n");
        return 2;
    }
}

int RunShowFile(const QStringList& arguments) {
    CommandLine line(
        QStringLiteral("show-file"),
        QStringLiteral("Print a file of the folder export-all writes so that a reader takes it in "
                       "at a glance, for git diff's textconv: a map as its 8 x 6 grid of hex tile "
                       "codes with column and row numbers, a T/P/I/E file and settings.txt with "
                       "each field's name beside its value. The kind comes from the file's name "
                       "(.map, .tpie, settings.txt); any other file is printed as it is.\n\n"
                       "In .git/config (git-setup writes it):\n"
                       "  [diff \"dunmora\"]\n    textconv = dunmora-tool show-file"));
    line.addPositional(QStringLiteral("FILE"), QStringLiteral("The file; - is standard input."));
    if (!line.parse(arguments)) {
        return 0;
    }
    const QString file = line.positional(0);
    // Whatever ShowFolderFile returns is printed as it is; files of any other kind come back
    // unchanged, as the help states.
    PrintOut(ShowFolderFile(KindOf(file), ReadImportFile(file)));
    return 0;
}

int RunGitSetup(const QStringList& arguments) {
    CommandLine line(
        QStringLiteral("git-setup"),
        QStringLiteral(
            "Tell the git work tree that holds DIR, a folder export-all writes, to merge and "
            "show its files with this tool: [merge \"dunmora\"] and [diff \"dunmora\"] in "
            "the repository's configuration (run with this program's own path), and DIR's "
            "settings.txt in .git/info/attributes (screens/.gitattributes, which export-all "
            "writes, names the screen files). Running it again changes nothing; a folder "
            "outside a work tree is refused."));
    line.addPositional(QStringLiteral("DIR"), QStringLiteral("The folder export-all writes."));
    if (!line.parse(arguments)) {
        return 0;
    }
    const QString folder = line.positional(0);
    // The folder must exist before git is run in it, since it becomes git's working directory.
    if (!QFileInfo(folder).isDir()) {
        throw EditorError(folder.toStdString() + ": no such folder");
    }
    // --show-prefix gives the folder's path from the top of the work tree with a trailing slash.
    // For example, it gives "hack/" for a folder named hack, and an empty string at the top.
    const QString prefix =
        Git(folder, {QStringLiteral("rev-parse"), QStringLiteral("--show-prefix")});
    // The path is absolute, so it stays right whatever folder git was run in, and it points inside
    // the repository's git directory.
    const QString attributesPath =
        Git(folder, {QStringLiteral("rev-parse"), QStringLiteral("--path-format=absolute"),
                     QStringLiteral("--git-path"), QStringLiteral("info/attributes")});
    // Git runs this very program, quoted for the shell that git hands the driver and textconv
    // commands to.
    const QString tool = ShellQuoted(QCoreApplication::applicationFilePath());
    const std::pair<QString, QString> settings[] = {
        {QStringLiteral("merge.%1.name").arg(kDriver),
         QStringLiteral("Dunmora exported folder, cell by cell and field by field")},
        {QStringLiteral("merge.%1.driver").arg(kDriver),
         tool + QStringLiteral(" merge-file %O %A %B --name %P")},
        {QStringLiteral("diff.%1.textconv").arg(kDriver), tool + QStringLiteral(" show-file")},
    };
    // --local writes the repository's own configuration. Setting the same keys again leaves the
    // same values, which is why a second run changes nothing there.
    for (const auto& [key, value] : settings) {
        Git(folder, {QStringLiteral("config"), QStringLiteral("--local"), key, value});
    }

    const std::string driver = kDriver.toStdString();
    // The leading slash anchors the pattern at the top of the work tree. With prefix "hack/", the
    // line is "/hack/settings.txt merge=dunmora diff=dunmora".
    const std::string attribute = std::string(1, '/').append(LocalPath(prefix)) +
                                  "settings.txt merge=" + driver + " diff=" + driver;
    std::string attributes;
    if (QFileInfo::exists(attributesPath)) {
        attributes = ReadImportFile(attributesPath);
    }
    // A "\n" is put in front so that a match on the first line is found too. Both sides are
    // wrapped in newlines so that only a whole, identical line counts as present.
    const bool present = ("\n" + attributes).find("\n" + attribute + "\n") != std::string::npos;
    if (!present) {
        // A final newline is added first when missing, so the new line does not run onto the last
        // existing one.
        if (!attributes.empty() && attributes.back() != '\n') {
            attributes += '\n';
        }
        attributes += attribute + "\n";
        // The info folder may not exist yet in a fresh repository, so it is created before
        // writing.
        QDir().mkpath(QFileInfo(attributesPath).path());
        WriteOutputFile(attributesPath, attributes);
    }
    // The report is printed on every successful run; "already set up" shows that the attributes
    // line was found.
    PrintOut(folder.toStdString() + ": git merges and shows its files with " + kToolName +
             " (merge and diff driver \"" + kDriver.toStdString() + "\"" +
             (present ? "; already set up" : "") + ")\n");
    return 0;
}
