/*
 * Provides a panel for editing the picture settings of one Zellentabelle cell. Oeffnen loads a
 * cell into the picture held in m_bild and into the fields. The buttons change m_bild or the link
 * text, and Schliessen writes everything back into the cell and emits Gespeichert. Verwerfen drops
 * the edits without writing. A negative m_zeile means no cell is open. The panel stays hidden
 * until Oeffnen and is hidden again by Schliessen or Verwerfen.
 */
#include "authoring/TBildeinstellungen.h"

#include "authoring/Bildpruefung.h"
#include "authoring/Editorfelder.h"
#include "platform/Dateidialoge.h"
#include "platform/Meldungen.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalumo {

namespace {
// Side length in pixels of the square preview label.
constexpr int kVorschauSeite = 64;
}

// Keeps a reference to the model and a pointer to the message sink; both must outlive the panel.
TBildeinstellungen::TBildeinstellungen(Zellentabelle &modell, Meldungen &meldungen, QWidget *parent)
    : QGroupBox(QStringLiteral("Bild einfügen..."), parent), m_modell(modell), m_meldungen(&meldungen)
{
    setObjectName(QStringLiteral("Bildeinstellungen"));
    auto *haupt = new QHBoxLayout(this);
    haupt->setContentsMargins(6, 4, 6, 4);
    m_vorschau = new QLabel;
    m_vorschau->setObjectName(QStringLiteral("BildVorschau"));
    m_vorschau->setFixedSize(kVorschauSeite, kVorschauSeite);
    m_vorschau->setFrameShape(QFrame::Box);
    m_vorschau->setAlignment(Qt::AlignCenter);
    haupt->addWidget(m_vorschau);

    auto *felder = new QGridLayout;
    felder->setVerticalSpacing(2);
    felder->addWidget(new QLabel(QStringLiteral("Bildkennung (nur bei gleichen Abfrage-Bildern):")), 0, 0, 1, 2);
    m_kennung = new QLineEdit;
    m_kennung->setObjectName(QStringLiteral("BildKennEdit"));
    felder->addWidget(m_kennung, 3, 0, 1, 2);
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Größe:")));
    m_groesse = new QComboBox;
    m_groesse->setObjectName(QStringLiteral("GroesseCombo"));
    // Each size entry carries its number as item data, which Werte reads back.
    for (int g : Bildgroessen())
        m_groesse->addItem(QString::number(g), g);
    zeile->addWidget(m_groesse);
    zeile->addSpacing(12);
    m_anpassen = new QCheckBox(QStringLiteral("Bildkärtchen anpassen"));
    m_anpassen->setObjectName(QStringLiteral("BildkarteAnpassenCheck"));
    zeile->addWidget(m_anpassen);
    zeile->addWidget(new QLabel(QStringLiteral("(Übung)")));
    zeile->addStretch();
    felder->addLayout(zeile, 4, 0, 1, 2);

    // The link fields share one container so Oeffnen can show or hide them together.
    m_linkTeil = new QWidget;
    auto *link = new QGridLayout(m_linkTeil);
    link->setContentsMargins(0, 0, 0, 0);
    link->setVerticalSpacing(2);
    link->addWidget(new QLabel(QStringLiteral("Verknüpfte Datei:")), 0, 0);
    m_link = new QLineEdit;
    m_link->setObjectName(QStringLiteral("LinkEdit"));
    link->addWidget(m_link, 0, 1);
    m_durchsuchen = new QPushButton(QStringLiteral("Durchsuchen..."));
    m_durchsuchen->setObjectName(QStringLiteral("DurchsuchenBtn"));
    link->addWidget(m_durchsuchen, 0, 2);
    m_relativ = new QPushButton(QStringLiteral("In relativen Pfad umwandeln"));
    m_relativ->setObjectName(QStringLiteral("RelativBtn"));
    link->addWidget(m_relativ, 1, 1);
    m_inUebung = new QCheckBox(QStringLiteral("Auch in der Übung verfügbar"));
    m_inUebung->setObjectName(QStringLiteral("PunktInUebungCheck"));
    link->addWidget(m_inUebung, 2, 1, 1, 2);
    felder->addWidget(m_linkTeil, 5, 0, 1, 2);
    haupt->addLayout(felder, 1);

    auto *knoepfe = new QGridLayout;
    knoepfe->setVerticalSpacing(2);
    int nr = 0;
    // Adds one action button per grid row, counting rows in nr. Auto-default is off, so Enter in a
    // line edit does not press one of these buttons.
    auto knopf = [&](const char *name, const QString &text, auto aktion) {
        auto *k = new QPushButton(text);
        k->setObjectName(QString::fromLatin1(name));
        k->setAutoDefault(false);
        connect(k, &QPushButton::clicked, this, aktion);
        knoepfe->addWidget(k, nr, 0);
        ++nr;
        return k;
    };
    knopf("AusZwischenablageBtn", QStringLiteral("aus Zwisch.abl."), [this] { AusZwischenablage(); });
    knopf("AusDateiBtn", QStringLiteral("aus Datei..."), [this] { AusDatei(); });
    knopf("InZwischenablageBtn", QStringLiteral("In Zw.abl. kopieren"), [this] { InZwischenablage(); });
    knopf("BildLoeschenBtn", QStringLiteral("Bild löschen"), [this] { BildLoeschen(); });
    // The close button is kept as m_schliessen.
    m_schliessen = knopf("SchliessenBtn", QStringLiteral("Schließen"), [this] { Schliessen(); });
    haupt->addLayout(knoepfe);
    connect(m_durchsuchen, &QPushButton::clicked, this, [this] { Durchsuchen(); });
    connect(m_relativ, &QPushButton::clicked, this, [this] { RelativerPfadClick(); });
    // Hidden until a cell is opened.
    hide();
}

// Invalid coordinates are ignored, and whatever cell was open stays open.
void TBildeinstellungen::Oeffnen(int zeile, int spalte)
{
    if (!Zellentabelle::Gueltig(zeile, spalte))
        return;
    // Writes back any cell still open before switching, so moving to another cell keeps its edits.
    Schliessen();
    m_zeile = zeile;
    m_spalte = spalte;
    const lueckentabellearrtyp &z = m_modell.Zelle(zeile, spalte);
    const Bildeinstellungen b = Bildeinstellungen::AusZelle(z);
    m_bild = b.Bild;
    m_kennung->setText(b.BildKenn);
    // The stored size is mapped to its combo entry by BildgroesseEintrag.
    m_groesse->setCurrentIndex(BildgroesseEintrag(b.Groesse));
    m_anpassen->setChecked(b.BildkarteAnpassen);
    m_link->setText(b.Link);
    m_inUebung->setChecked(b.PunktInUebung);
    // Only cell kinds for which TraegtLink is true show the link fields.
    m_linkTeil->setVisible(m_modell.TraegtLink(z.Art));
    // the cell as the author sees it, counted from 1
    setTitle(QStringLiteral("Bild einfügen... (Zeile %1, Spalte %2)").arg(zeile + 1).arg(spalte + 1));
    vorschauZeigen();
    show();
}

// Reads the current picture and field contents. The cell is not touched.
Bildeinstellungen TBildeinstellungen::Werte() const
{
    Bildeinstellungen b;
    b.Bild = m_bild;
    b.BildKenn = m_kennung->text();
    b.Groesse = m_groesse->currentData().toInt();
    b.BildkarteAnpassen = m_anpassen->isChecked();
    b.Link = m_link->text();
    b.PunktInUebung = m_inUebung->isChecked();
    return b;
}

void TBildeinstellungen::Schliessen()
{
    // With no cell open there is nothing to store; the panel only hides.
    if (m_zeile < 0) {
        hide();
        return;
    }
    // The coordinates are copied, because the members are reset before the signal is emitted.
    const int z = m_zeile, s = m_spalte;
    lueckentabellearrtyp &zelle = m_modell.Zelle(z, s);
    // TraegtLink is evaluated again on the cell's current kind; it decides what InZelle writes.
    Werte().InZelle(zelle, m_modell.TraegtLink(zelle.Art));
    // Reset before the signal, so a slot sees the panel already closed, and a later Schliessen
    // does not write the cell again.
    m_zeile = m_spalte = -1;
    hide();
    emit Gespeichert(z, s);
}

// Neither writes nor signals. The next Oeffnen replaces m_bild and every field.
void TBildeinstellungen::Verwerfen()
{
    m_zeile = m_spalte = -1;
    hide();
}

void TBildeinstellungen::AusZwischenablage()
{
    const QImage bild = QGuiApplication::clipboard()->image();
    if (bild.isNull()) {
        // The user is told that the clipboard holds no picture, and the current picture stays.
        m_meldungen->Information(QStringLiteral("Die Zwischenablage enthält kein Bild."));
        return;
    }
    // the same check as a file: a huge picture is offered scaled down
    const std::optional<QImage> geprueft = BildPruefen(bild, QStringLiteral("Zwischenablage"), *m_meldungen);
    // A rejected check leaves the previous picture in place.
    if (!geprueft)
        return;
    m_bild = *geprueft;
    vorschauZeigen();
}

// Returns true only when a picture was loaded and passed the check. It returns false without a
// dialog provider, on cancel, or on a failed check.
bool TBildeinstellungen::AusDatei()
{
    if (!m_dialoge)
        return false;
    // The file dialog starts in the document's folder; with no document file, the start folder is
    // left to the dialog.
    const QString ordner = m_dokumentdatei.isEmpty() ? QString() : QFileInfo(m_dokumentdatei).absolutePath();
    const QString pfad = m_dialoge->Oeffnen(QStringLiteral("Bilddatei öffnen"), ordner, BilddateiFilter());
    if (pfad.isEmpty())
        return false;
    // every editor checks an inserted picture the same way (Bildpruefung.h)
    const std::optional<QImage> bild = BildPruefen(pfad, *m_meldungen);
    if (!bild)
        return false;
    m_bild = *bild;
    vorschauZeigen();
    return true;
}

void TBildeinstellungen::InZwischenablage()
{
    // There is no empty clipboard copy; the user gets a message instead.
    if (m_bild.isNull()) {
        m_meldungen->Information(QStringLiteral("Die Zelle enthält kein Bild."));
        return;
    }
    QGuiApplication::clipboard()->setImage(m_bild);
}

// Only clears m_bild; the cell changes when Schliessen writes it back.
void TBildeinstellungen::BildLoeschen()
{
    m_bild = QImage();
    vorschauZeigen();
}

void TBildeinstellungen::Durchsuchen()
{
    if (!m_dialoge)
        return;
    // Starts in the same folder as AusDatei, with no filter on file types.
    const QString ordner = m_dokumentdatei.isEmpty() ? QString() : QFileInfo(m_dokumentdatei).absolutePath();
    const QString pfad = m_dialoge->Oeffnen(QStringLiteral("Verknüpfte Datei"), ordner,
                                            QStringLiteral("Alle Dateien (*)"));
    // Cancelling leaves the link unchanged.
    if (!pfad.isEmpty())
        m_link->setText(pfad);
}

void TBildeinstellungen::RelativerPfadClick()
{
    // RelativerPfad works from the current link text and the document file.
    m_link->setText(RelativerPfad(m_link->text(), m_dokumentdatei));
}

// Refreshes the preview from m_bild, with a text in place of a picture when there is none.
void TBildeinstellungen::vorschauZeigen()
{
    if (m_bild.isNull()) {
        m_vorschau->setPixmap({});
        m_vorschau->setText(QStringLiteral("(kein Bild)"));
        return;
    }
    // The text is cleared first, because a QLabel shows either text or a pixmap.
    m_vorschau->setText({});
    // Scaled into the 62×62 area inside the frame while keeping the aspect ratio: a 200×100
    // picture becomes 62×31.
    m_vorschau->setPixmap(QPixmap::fromImage(
        m_bild.scaled(m_vorschau->size() - QSize(2, 2), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

} // namespace kalumo
