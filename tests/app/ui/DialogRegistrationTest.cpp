#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include "support/Fixtures.h"
#include "app/DialogRegistry.h"
#include "app/ui/GuiHooks.h"
#include "framework/UiHooks.h"

// Every dialog the program opens by id must be registered: an id nobody
// registered is answered with Cancel and the user's Check or OK does nothing.
// The ids are read from the sources, so a new QuorRunDialog call is checked
// without anyone listing it here.

namespace {

struct Call {
    QString file;
    QString argument;
};

QString SourceRoot()
{
    return QDir::cleanPath(FixturePath() + QStringLiteral("/../../src"));
}

QMap<QString, QString> ReadSources()
{
    QMap<QString, QString> files;
    QDirIterator it(SourceRoot(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            files.insert(path, QString::fromUtf8(f.readAll()));
    }
    return files;
}

// The first argument of every call, comments and the function's own
// declaration left out.
std::vector<Call> Calls(const QMap<QString, QString>& files)
{
    static const QRegularExpression call(QStringLiteral("\\bQuorRunDialog\\(\\s*([^,()]+?)\\s*,"));
    std::vector<Call> calls;
    for (auto f = files.begin(); f != files.end(); ++f) {
        for (const QString& line : f.value().split(QLatin1Char('\n'))) {
            const QString code = line.left(line.indexOf(QStringLiteral("//")) < 0 ? line.size() : line.indexOf(QStringLiteral("//")));
            auto m = call.globalMatch(code);
            while (m.hasNext()) {
                const QString arg = m.next().captured(1);
                if (arg.startsWith(QStringLiteral("int ")))
                    continue;
                calls.push_back({f.key(), arg});
            }
        }
    }
    return calls;
}

// The values a name is given in the texts, as "name = 123".
QSet<int> Definitions(const QString& name, const QString& text)
{
    QSet<int> values;
    const QRegularExpression def(QStringLiteral("\\b%1\\s*=\\s*(-?\\d+)\\b").arg(QRegularExpression::escape(name)));
    auto m = def.globalMatch(text);
    while (m.hasNext())
        values.insert(m.next().captured(1).toInt());
    return values;
}

// The id an argument stands for: a number, a class's constant (looked up in
// the files that declare the class) or a constant of the calling file, else
// of the sources. -1 when it is not one value.
int Resolve(const Call& c, const QMap<QString, QString>& files, QString* why)
{
    bool number = false;
    const int literal = c.argument.toInt(&number);
    if (number)
        return literal;
    QSet<int> values;
    const int scope = c.argument.lastIndexOf(QStringLiteral("::"));
    if (scope > 0) {
        const QString owner = c.argument.left(scope);
        const QString name = c.argument.mid(scope + 2);
        const QRegularExpression declares(QStringLiteral("\\b(class|struct)\\s+(\\w+\\s+)?%1\\b[^;]*\\{").arg(owner));
        for (auto f = files.begin(); f != files.end(); ++f)
            if (declares.match(f.value()).hasMatch())
                values += Definitions(name, f.value());
    } else {
        values = Definitions(c.argument, files.value(c.file));
        if (values.isEmpty())
            for (const QString& text : files)
                values += Definitions(c.argument, text);
    }
    if (values.size() != 1) {
        *why = QStringLiteral("%1 in %2 has %3 values").arg(c.argument, c.file).arg(values.size());
        return -1;
    }
    return *values.begin();
}

TEST(DialogRegistration, EveryIdTheSourcesRunIsRegistered)
{
    IQuorUi* previous = QuorUi();
    InstallGuiHooks();
    SetQuorUi(previous);
    const QMap<QString, QString> files = ReadSources();
    ASSERT_GT(files.size(), 100) << qPrintable(SourceRoot());
    const std::vector<Call> calls = Calls(files);
    QSet<int> ids;
    for (const Call& c : calls) {
        QString why;
        const int id = Resolve(c, files, &why);
        EXPECT_NE(id, -1) << qPrintable(why);
        if (id == -1)
            continue;
        ids.insert(id);
        EXPECT_TRUE(CDialogRegistry::Contains(id)) << "dialog " << id << " (" << qPrintable(c.argument) << " in "
                                                   << qPrintable(c.file) << ") is not registered";
    }
    // The walk sees the calls it was written for: the height check's note,
    // the property dialog's LAN help and unit dialog, the file dialog.
    for (int id : {391, 421, 131, 169, 168, -100})
        EXPECT_TRUE(ids.contains(id)) << id;
}

} // namespace
