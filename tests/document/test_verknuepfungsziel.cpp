// Where a file a document names is looked for: addresses stay, an existing
// path is taken, then the document's folder, the start folder and the
// program folder in this order; a name found nowhere comes back unchanged.

#include "document/Verknuepfungsziel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalumo;

namespace {

void anlegen(const QString &pfad)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

} // namespace

TEST(Verknuepfungsziel, DokumentordnerDannStartordnerDannProgrammordner)
{
    QTemporaryDir t;
    const QDir d(t.path());
    const Zielordner o{d.filePath("dok"), d.filePath("start"), d.filePath("programm")};
    anlegen(d.filePath("dok/nur-dok.wav"));
    anlegen(d.filePath("start/nur-start.wav"));
    anlegen(d.filePath("programm/nur-programm.wav"));
    anlegen(d.filePath("programm/sound/alle.wav"));
    anlegen(d.filePath("start/sound/alle.wav"));
    anlegen(d.filePath("dok/sound/alle.wav"));
    const struct
    {
        QString ziel, erwartet;
    } faelle[] = {
        {"nur-dok.wav", d.filePath("dok/nur-dok.wav")},
        {"nur-start.wav", d.filePath("start/nur-start.wav")},
        {"nur-programm.wav", d.filePath("programm/nur-programm.wav")},
        {"sound\\alle.wav", d.filePath("dok/sound/alle.wav")},          // the stored separator
        {d.filePath("start/nur-start.wav"), d.filePath("start/nur-start.wav")},
        {"fehlt.wav", "fehlt.wav"},
        {"HTTPS://example.org/nur-dok.wav", "HTTPS://example.org/nur-dok.wav"},
        {"http://example.org/", "http://example.org/"},
        {"", ""},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(ZielAufloesen(f.ziel, o), f.erwartet) << f.ziel.toStdString();
    // a document without a file of its own (from a package) has no folder
    EXPECT_EQ(ZielAufloesen("nur-dok.wav", {DokumentOrdner({}), o.Start, o.Programm}), "nur-dok.wav");
    EXPECT_EQ(DokumentOrdner(d.filePath("dok/a.kal")), d.filePath("dok"));
}
