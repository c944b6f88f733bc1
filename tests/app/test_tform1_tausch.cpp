// The menu "Tausch&börse" and the update check of the main window: what
// happens without a configured server, the terms entry, the check mark of
// the start check, and the check at start that shows the notice only for
// a newer version.

#include "../exchange/Skriptserver.h"

#include "app/TForm1.h"
#include "exchange/TUpdateVorhandenForm.h"
#include "exchange/Tauschboerse.h"
#include "platform/Dateidialoge.h"
#include "platform/Dateioeffner.h"
#include "platform/Einstellungsspeicher.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kalumo;
using kalumo::test::EmpfangeneAnfrage;
using kalumo::test::SkriptAntwort;
using kalumo::test::Skriptserver;

namespace {

struct Fenster
{
    SkriptMeldungen meldungen;
    SkriptDateidialoge dialoge;
    SkriptDateioeffner oeffner;
    EinstellungsspeicherImSpeicher speicher;
    TForm1 form;
    QTemporaryDir ordner;

    explicit Fenster(const QByteArray &ini = {}, bool updatePruefen = false)
    {
        form.MeldungenSetzen(&meldungen);
        form.DateidialogeSetzen(&dialoge);
        form.DateioeffnerSetzen(&oeffner);
        speicher.setzen(QStringLiteral("StartUpdatePruefen"), updatePruefen);
        form.EinstellungsspeicherSetzen(&speicher);
        QString pfad;
        if (!ini.isEmpty()) {
            pfad = ordner.filePath(QStringLiteral("config.ini"));
            QFile f(pfad);
            f.open(QIODevice::WriteOnly);
            f.write(ini);
        }
        form.ZentraleKonfigurationSetzen(pfad);
        form.show();
        form.ErsteAktivierungAusfuehren();
    }
    QAction *aktion(const char *name) { return form.Aktion(QString::fromLatin1(name)); }
};

} // namespace

TEST(TForm1Tausch, OhneServerSagtDasMenueWasFehlt)
{
    Fenster f;
    for (const char *name : {"TauschboerseOeffnen1", "DokumentHochladen1", "ZugangEinrichten1"}) {
        ASSERT_TRUE(f.aktion(name)->isEnabled()) << name;
        f.meldungen.Leeren();
        f.aktion(name)->trigger();
        EXPECT_EQ(f.meldungen.Texte(), QStringList{QString::fromUtf8(tauschtext::KeinEndpunkt)}) << name;
    }
    EXPECT_FALSE(f.aktion("AGBAnzeigen1")->isVisible());
    // the check mark is the setting
    EXPECT_FALSE(f.aktion("UpdatePruefen1")->isChecked());
    f.aktion("UpdatePruefen1")->trigger();
    EXPECT_TRUE(f.form.Programmzustand().Einstellungen().StartUpdatePruefen);
    EXPECT_TRUE(f.aktion("UpdatePruefen1")->isChecked());
    // the update page: the product's page unless one is configured
    f.aktion("UpdateInformationen1")->trigger();
    EXPECT_EQ(f.oeffner.Aufrufe, QStringList{QStringLiteral("adresse:https://www.kalumo.de/")});
}

TEST(TForm1Tausch, AgbUndUpdatepruefungBeimStart)
{
    Skriptserver server([](const EmpfangeneAnfrage &) { return SkriptAntwort::Text("99.0\n"); });
    const QByteArray ini = "[Tauschboerse]\nEndpunkt=" + server.Adresse().toUtf8()
                           + "\nAGB=https://tausch.schule.example/agb.html\n[UpdateCheck]\nUpdateAdresse="
                           + server.Adresse("/version.txt").toUtf8() + "\n";
    QElapsedTimer uhr;
    uhr.start();
    Fenster f(ini, true);
    EXPECT_LT(uhr.elapsed(), 5000);
    EXPECT_TRUE(f.aktion("AGBAnzeigen1")->isVisible());
    f.aktion("AGBAnzeigen1")->trigger();
    EXPECT_EQ(f.oeffner.Aufrufe.last(), QStringLiteral("adresse:https://tausch.schule.example/agb.html"));

    // the answer arrives later; the notice then switches the check off on closing
    bool gezeigt = false;
    QTimer zu;
    QObject::connect(&zu, &QTimer::timeout, [&] {
        TUpdateVorhandenForm *u = f.form.UpdateVorhandenForm();
        if (!u->isVisible())
            return;
        gezeigt = true;
        EXPECT_TRUE(u->PruefenCheck()->isChecked());
        u->PruefenCheck()->setChecked(false);
        u->SchliessenKnopf()->click();
    });
    zu.start(20);
    for (int i = 0; i < 150 && !gezeigt; ++i)
        QTest::qWait(20);
    QTest::qWait(50);
    EXPECT_TRUE(gezeigt);
    ASSERT_EQ(server.Anfragen().size(), 1u);
    EXPECT_EQ(server.Anfragen()[0].Pfad, "/version.txt");
    EXPECT_FALSE(f.form.Programmzustand().Einstellungen().StartUpdatePruefen);
    EXPECT_FALSE(f.aktion("UpdatePruefen1")->isChecked());
}
