// Every control of the dialogs a pupil and a teacher open from the menus has
// an accessible name, from its text, its buddy label or its own: a screen
// reader never says just "Knopf", "Eingabefeld", "Liste" or "Tabelle". Each dialog that opens
// while a menu command runs (nested ones too) is listed with its nameless
// controls, then closed. The dialogs that open only beside a network
// exercise, a connection to the exchange or a print job are made on their
// own and listed the same way.

#include "Uebungsfenster.h"

#include "exchange/TTauschWarten.h"
#include "exchange/TTauschboerseAuswahlForm.h"
#include "exchange/TTauschboerseEditKategForm.h"
#include "exchange/TTauschboerseHochladenForm.h"
#include "exchange/TTauschboerseNeueKategForm.h"
#include "exchange/TTauschboerseZugangForm.h"
#include "exchange/TUpdateVorhandenForm.h"
#include "exchange/Tauschboerse.h"
#include "exchange/Tauschverbindung.h"
#include "network/NetzKommunikation.h"
#include "network/NetzLehrer.h"
#include "network/TBrowserzugangForm.h"
#include "network/TKommVerzForm.h"
#include "network/TMasterProtForm.h"
#include "network/TNetzUebungTnStartForm.h"
#include "peripheral/TDruckForm.h"
#include "platform/TPasswortForm.h"
#include "series/TUebserieFertigForm.h"
#include "testhilfen/SkriptDrucker.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

using namespace kalumo;
using namespace kalumo::test;

namespace {

QStringList Namenlose(QWidget &fenster)
{
    QStringList aus;
    for (QWidget *w : fenster.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&fenster) || w->window() != &fenster)
            continue;
        const bool bedienelement = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w)
                                   || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)
                                   || qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)
                                   || (qobject_cast<QAbstractItemView *>(w) && w->focusPolicy() != Qt::NoFocus)
                                   || (qobject_cast<QAbstractSlider *>(w) && !qobject_cast<QScrollBar *>(w));
        // (the line edit inside a combo box or spin box speaks through its
        // owner; a table's corner button takes no focus)
        if (!bedienelement || qobject_cast<QComboBox *>(w->parentWidget())
            || qobject_cast<QAbstractSpinBox *>(w->parentWidget())
            || QLatin1String(w->metaObject()->className()) == QLatin1String("QTableCornerButton"))
            continue;
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
        if (!i || i->text(QAccessible::Name).trimmed().isEmpty())
            aus << fenster.objectName() + QLatin1Char('/') + w->objectName() + QLatin1Char(' ')
                       + QString::fromLatin1(w->metaObject()->className());
    }
    return aus;
}

// Lists the nameless controls of every modal dialog that opens, then closes it.
class Pruefer
{
public:
    QStringList Ohne;
    std::set<QString> Gesehen;
    Pruefer() { planen(); }

private:
    void planen()
    {
        QTimer::singleShot(10, &m_kontext, [this] {
            planen();
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!d || m_inArbeit.count(d))
                return;
            m_inArbeit.insert(d);
            Gesehen.insert(d->objectName());
            Ohne << Namenlose(*d);
            d->QDialog::done(QDialog::Rejected);
            m_inArbeit.erase(d);
        });
    }
    QObject m_kontext;
    std::set<QWidget *> m_inArbeit;
};

} // namespace

TEST(TForm1Zugangsnamen, JedesBedienelementHatEinenNamen)
{
    Fenster f("Blütenpflanze.kal");
    Pruefer p;
    for (const char *aktion :
         {"Uebungseinstellungen1", "BestenlisteIndividual1", "NetzUebungTeilnehmen1", "NetzKommunikation1", "Notenskala1",
          "Dateiordner1", "Verknuepfungsfelder1", "Uebungsrueckmeldung1", "Klassenlisten1", "Info1",
          "DokumentSchriftart1", "Dokumenteigenschaften1", "ArbeitsblattErstellen1", "NeuLueckentext1",
          "NeuEinzelfragen1", "NeuMultipleChoice1", "NeuCluster1", "NeuKreuzZuordnung1", "NeuKreuzwortraetsel1",
          "NeuWoerterFinden1", "NeuTabelle1", "NeuBildbeschriftung1", "NeuCTest1", "NeuLueckentextFalschwoerter1",
          "DokumentBearbeiten1", "Seitenverhaeltnis1", "BasisbildGroesse1", "ObjekteTransformieren1",
          "EditorSchriftart1", "TafelanschriebSchriftart1", "Bildergalerie1", "Notizbox1",
          // printing, worksheets, mail
          "Drucken1", "Druckereinrichtung1", "ThemenlisteDrucken1", "EMailVersenden1",
          // network exercises
          "NetzUebungInitiieren1", "Kontrollanzeige1", "BestenlisteNetz1", "LehrerBestenlisteNetz1",
          "ProtokollLetzteUebung1",
          // series
          "UebungsserieErstellen1", "UebungsserieAusfuehren1", "UebungsserieOeffnen1",
          // exchange
          "TauschboerseOeffnen1", "DokumentHochladen1", "ZugangEinrichten1", "AGBAnzeigen1"}) {
        SCOPED_TRACE(aktion);
        QAction *a = f.form.Aktion(QString::fromLatin1(aktion));
        ASSERT_NE(a, nullptr);
        if (!a->isEnabled())
            continue;
        a->trigger();
        QCoreApplication::processEvents();
        // windows that stay open beside the main window
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != &f.form && w->isVisible() && !qobject_cast<QMenu *>(w)) {
                p.Ohne << Namenlose(*w);
                w->close();
            }
    }
    EXPECT_GE(p.Gesehen.size(), 8u);
    EXPECT_TRUE(p.Ohne.isEmpty()) << p.Ohne.join('\n').toStdString();
}

TEST(TForm1Zugangsnamen, DialogeNebenNetzTauschUndDruck)
{
    SkriptMeldungen m;
    SkriptDateidialoge dialoge;
    QtTauschTransport transport{TauschVerbindungsOptionen{}};
    TauschClient client(transport, m, {});
    NetzLehrer lehrer(m, [](int) {});
    NetzKomTyp kom;
    SkriptDrucker drucker;
    const std::vector<std::function<std::unique_ptr<QWidget>()>> dialoge_ = {
        [&] { return std::make_unique<TTauschboerseAuswahlForm>(client, m); },
        [&] { return std::make_unique<TTauschboerseHochladenForm>(m); },
        [&] { return std::make_unique<TTauschboerseNeueKategForm>(client); },
        [&] { return std::make_unique<TTauschboerseEditKategForm>(client, m); },
        [&] { return std::make_unique<TTauschboerseZugangForm>(client, m); },
        [&] { return std::make_unique<TTauschWarten>(transport); },
        [&] { return std::make_unique<TUpdateVorhandenForm>(); },
        [&] { return std::make_unique<TBrowserzugangForm>(); },
        [&] { return std::make_unique<TMasterProtForm>(lehrer, m, dialoge); },
        [&] { return std::make_unique<TKommVerzForm>(kom, m, dialoge); },
        [&] { return std::make_unique<TNetzUebungTnStartForm>(m); },
        [&] { return std::make_unique<TDruckForm>(QStringLiteral("Protokoll"), drucker, m); },
        [&] { return std::make_unique<TUebserieFertigForm>(); },
        [&] { return std::make_unique<TPasswortForm>(); },
    };
    QStringList ohne;
    for (const auto &machen : dialoge_) {
        std::unique_ptr<QWidget> d = machen();
        d->show();
        QCoreApplication::processEvents();
        ohne << Namenlose(*d);
        d->close();
    }
    EXPECT_TRUE(ohne.isEmpty()) << ohne.join('\n').toStdString();
}
