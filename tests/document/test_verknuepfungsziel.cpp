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

TEST(Verknuepfungsziel, GespeicherteTrennzeichenUndOrdnerziele)
{
    QTemporaryDir t;
    const QDir d(t.path());
    anlegen(d.filePath("bilder/x.png"));
    anlegen(d.filePath("programm/hilfe/nur-hier.pdf"));
    QDir().mkpath(d.filePath("bibliothek/unter"));
    const Zielordner o{d.filePath("dok"), d.filePath("start"), d.filePath("programm")};
    const struct
    {
        QString ziel, erwartet;
    } faelle[] = {
        {"..\\bilder\\x.png", d.filePath("bilder/x.png")},  // written on another system
        {"../bilder/x.png", d.filePath("bilder/x.png")},
        {"hilfe\\nur-hier.pdf", d.filePath("programm/hilfe/nur-hier.pdf")}, // only below the program folder
        {"HTTP://example.org/x.png", "HTTP://example.org/x.png"},          // an address, not a file
        {"..\\bilder\\fehlt.png", "..\\bilder\\fehlt.png"},                // found nowhere: as stored
        {"..\\BILDER\\X.png", d.filePath("bilder/x.png")},               // written ignoring case
        {"..\\bilder", d.filePath("bilder")},                            // a folder
        {"Hilfe\\NUR-hier.PDF", d.filePath("programm/hilfe/nur-hier.pdf")},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(ZielAufloesen(f.ziel, o), f.erwartet) << f.ziel.toStdString();

    const QString bib = d.filePath("bibliothek");
    const struct
    {
        QString ziel;
        bool ordnerziel;
        QString ordner;
    } ordner[] = {
        {"unter\\", true, d.filePath("bibliothek/unter")},              // below the library folder
        {d.filePath("bibliothek") + "\\", true, d.filePath("bibliothek")}, // a full path
        {"unter/", true, d.filePath("bibliothek/unter")},
        {"gibtsnicht\\", true, QString()},
        {"unter", false, d.filePath("bibliothek/unter")},
        {"UNTER\\", true, d.filePath("bibliothek/unter")},
        {"bild.kal", false, QString()},
    };
    for (const auto &f : ordner) {
        EXPECT_EQ(IstOrdnerziel(f.ziel), f.ordnerziel) << f.ziel.toStdString();
        EXPECT_EQ(OrdnerzielAufloesen(f.ziel, bib), f.ordner) << f.ziel.toStdString();
    }
    // a name as written wins over one in another case in an earlier folder
    anlegen(d.filePath("dok/Gross.wav"));
    anlegen(d.filePath("start/gross.wav"));
    EXPECT_EQ(ZielAufloesen("gross.wav", o), d.filePath("start/gross.wav"));
    EXPECT_EQ(ZielAufloesen("GROSS.wav", o), d.filePath("dok/Gross.wav"));
    EXPECT_TRUE(IstDokumentziel("Thema.KAL"));
    EXPECT_FALSE(IstDokumentziel("Thema.kal.png"));
}

// A document is untrusted: what a link may open without a question.
TEST(Verknuepfungsziel, ZielartenEinesUnsicherenDokuments)
{
    QTemporaryDir t;
    const QDir d(t.path());
    for (const char *n : {"a.png", "b.PDF", "c.odt", "d.mp3", "e.mp4", "f.docx", "prog", "g.sh", "h.desktop",
                          "bild.png.desktop", "i.exe", "j.py", "k.AppImage"})
        anlegen(d.filePath(n));
    QFile prog(d.filePath("prog"));
    prog.setPermissions(prog.permissions() | QFileDevice::ExeOwner);
    QDir().mkpath(d.filePath("ordner"));
    const struct
    {
        QString ziel;
        Zielart art;
    } faelle[] = {
        {d.filePath("a.png"), Zielart::Datei},
        {d.filePath("b.PDF"), Zielart::Datei},
        {d.filePath("c.odt"), Zielart::Datei},
        {d.filePath("d.mp3"), Zielart::Datei},
        {d.filePath("e.mp4"), Zielart::Datei},
        {d.filePath("f.docx"), Zielart::Datei},
        {d.filePath("ordner"), Zielart::Datei},
        {d.filePath("prog"), Zielart::Programm},
        {d.filePath("g.sh"), Zielart::Programm},
        {d.filePath("h.desktop"), Zielart::Programm},
        {d.filePath("bild.png.desktop"), Zielart::Programm},
        {d.filePath("i.exe"), Zielart::Programm},
        {d.filePath("j.py"), Zielart::Programm},
        {d.filePath("k.AppImage"), Zielart::Programm},
        {d.filePath("fehlt.png"), Zielart::Fehlt},
        {"", Zielart::Fehlt},
        {"C:\\Programme\\x.exe", Zielart::Fehlt}, // a drive, not an address
        {"http://example.org/", Zielart::Adresse},
        {"HTTPS://example.org/a.exe", Zielart::Adresse},
        {"file:///etc/passwd", Zielart::FremdeAdresse},
        {"javascript:alert(1)", Zielart::FremdeAdresse},
        {"data:text/html,<b>x</b>", Zielart::FremdeAdresse},
        {"ftp://example.org/", Zielart::FremdeAdresse},
        {"smb://server/freigabe", Zielart::FremdeAdresse},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(ZielEinordnen(f.ziel), f.art) << f.ziel.toStdString();
}
