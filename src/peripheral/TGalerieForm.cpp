/*
 * A non-modal tool window that browses the picture gallery one page of tiles at a time. m_liste
 * holds the folder, the search and the page. Every action that changes it ends in seiteZeigen,
 * which fills the fixed grid of labels from m_liste.Kachel and shows folder tiles at once.
 * seiteZeigen also hands the paths of picture tiles to m_vorschauen, whose Fertig callback puts
 * each preview into its tile through kachelGeladen. Presses and releases on tiles arrive through
 * eventFilter: a left click opens a folder or copies a picture to the clipboard, and a right press
 * copies the path. The background colour chosen through m_farbwahl fills empty tiles and is passed
 * to the preview loader and to copied pictures.
 */
#include "peripheral/TGalerieForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalumo {

namespace {

constexpr char kGalerieTitel[] = "Bildergalerie";
constexpr char kHinweisLinks[] =
    "Vorschaubild mit linker Maustaste anklicken, um es in die Zwischenablage zu kopieren; ggf. vorhandene "
    "Transparenz wird durch die eingestellte Hintergundfarbe ersetzt.";
constexpr char kHinweisRechts[] =
    "Vorschaubild mit rechter Maustaste anklicken, um den Dateinamen (inkl. Pfad) in die Zwischenablage zu "
    "kopieren. Mit der Funktion zum Einfügen aus einer Datei fügen die Editoren das Bild dann mit seiner "
    "Transparenz ein.";
constexpr char kFarbTitel[] = "Hintergrundfarbe";

// With autoDefault off, a button does not become the default when it has the focus, so Enter in
// the search field keeps going to "Suchen".
QPushButton *knopf(const char *text, QWidget *eltern)
{
    auto *k = new QPushButton(QString::fromUtf8(text), eltern);
    k->setAutoDefault(false);
    return k;
}

// The label's Window colour only shows because the title labels have autoFillBackground set.
void streifenFaerben(QLabel *streifen, const QColor &farbe)
{
    QPalette pal = streifen->palette();
    pal.setColor(QPalette::Window, farbe);
    streifen->setPalette(pal);
}

// Trailing slashes are dropped except for a lone "/", and on Windows the separators become
// backslashes, e.g. "C:/Bilder/" gives "C:\Bilder".
QString anzeigePfad(const QString &pfad)
{
    QString p = pfad;
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return QDir::toNativeSeparators(p);
}

} // namespace

// As a stay-on-top, non-modal tool window, it stays above the main window while the user keeps
// working there.
TGalerieForm::TGalerieForm(QWidget *parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("GalerieForm"));
    setWindowTitle(QString::fromUtf8(kGalerieTitel));
    setModal(false);

    auto *spalte = new QVBoxLayout(this);
    auto *suchzeile = new QHBoxLayout;
    auto *suchLabel = new QLabel(QStringLiteral("&Suche (Bildergalerie-Basisordner inkl. Unterordner):"), this);
    m_suchfeld = new QLineEdit(this);
    m_suchfeld->setObjectName(QStringLiteral("SuchEdit"));
    suchLabel->setBuddy(m_suchfeld);
    m_suchen = new QPushButton(QStringLiteral("Suchen"), this);
    m_suchen->setObjectName(QStringLiteral("SuchenBtn"));
    m_suchen->setDefault(true);
    m_alle = knopf("Alle anzeigen", this);
    m_alle->setObjectName(QStringLiteral("AlleBtn"));
    suchzeile->addWidget(suchLabel);
    suchzeile->addWidget(m_suchfeld, 1);
    suchzeile->addWidget(m_suchen);
    suchzeile->addWidget(m_alle);
    spalte->addLayout(suchzeile);

    auto *zweite = new QHBoxLayout;
    m_ganzerName = new QCheckBox(QStringLiteral("Suchbegriff ist ganzer Dateiname (ohne Dateiendung)"), this);
    m_ganzerName->setObjectName(QStringLiteral("GanzerNameCheck"));
    m_farbe = knopf("", this);
    m_farbe->setObjectName(QStringLiteral("FarbeBtn"));
    m_farbe->setAccessibleName(QStringLiteral("Hintergrundfarbe"));
    m_farbe->setFixedSize(40, 22);
    m_verwalten = knopf("Verwalten...", this);
    m_verwalten->setObjectName(QStringLiteral("VerwaltenBtn"));
    zweite->addWidget(m_ganzerName);
    zweite->addStretch(1);
    zweite->addWidget(new QLabel(QStringLiteral("Hintergrundfarbe:"), this));
    zweite->addWidget(m_farbe);
    zweite->addSpacing(12);
    zweite->addWidget(m_verwalten);
    spalte->addLayout(zweite);

    for (const char *text : {kHinweisLinks, kHinweisRechts}) {
        auto *hinweis = new QLabel(QString::fromUtf8(text), this);
        hinweis->setWordWrap(true);
        QFont f = hinweis->font();
        // The two hints are set at 90 % of the label's normal point size.
        f.setPointSizeF(f.pointSizeF() * 0.9);
        hinweis->setFont(f);
        spalte->addWidget(hinweis);
    }

    // the tiles stand where the grid puts them
    auto *flaeche = new QWidget(this);
    flaeche->setObjectName(QStringLiteral("GaleriePan"));
    // The width is the margin plus one column pitch per column. The height is the margin plus one
    // row pitch per row, less the title overhang, plus a title height, so the title strip of the
    // last row fits inside.
    flaeche->setFixedSize(kGalerieRand + kGalerieAbstandX * kGalerieSpalten,
                          kGalerieRand + kGalerieAbstandY * kGalerieZeilen - kGalerieTitelUeberstand
                              + kGalerieTitelHoehe);
    // Tile k sits in column k % kGalerieSpalten and row k / kGalerieSpalten; if there were 5
    // columns, tile 7 would be column 2, row 1. Its title strip starts kGalerieTitelUeberstand
    // above the next row's pitch line.
    for (int k = 0; k < kGalerieSeite; ++k) {
        const int spalteNr = k % kGalerieSpalten;
        const int zeile = k / kGalerieSpalten;
        auto *bild = new QLabel(flaeche);
        bild->setObjectName(QStringLiteral("GalerieBild%1").arg(k));
        bild->setGeometry(kGalerieRand + kGalerieAbstandX * spalteNr, kGalerieRand + kGalerieAbstandY * zeile,
                          kGalerieBildKante, kGalerieBildKante);
        bild->setAlignment(Qt::AlignCenter);
        auto *titel = new QLabel(flaeche);
        titel->setObjectName(QStringLiteral("GalerieTitel%1").arg(k));
        titel->setGeometry(kGalerieRand + kGalerieAbstandX * spalteNr,
                           kGalerieAbstandY * (zeile + 1) - kGalerieTitelUeberstand, kGalerieBildKante,
                           kGalerieTitelHoehe);
        titel->setAlignment(Qt::AlignCenter);
        titel->setAutoFillBackground(true);
        QFont f = titel->font();
        f.setPointSize(9);
        titel->setFont(f);
        streifenFaerben(titel, Qt::white);
        for (QLabel *l : {bild, titel}) {
            l->setCursor(Qt::PointingHandCursor);
            // Both the picture and its title report their mouse events to eventFilter. They start
            // hidden until seiteZeigen gives them an entry.
            l->installEventFilter(this);
            l->hide();
        }
        m_bilder[size_t(k)] = bild;
        m_titel[size_t(k)] = titel;
    }
    spalte->addWidget(flaeche, 0, Qt::AlignHCenter);

    auto *unten = new QHBoxLayout;
    m_seitentext = new QLabel(this);
    m_seitentext->setObjectName(QStringLiteral("SeitenLabel"));
    m_zurueck = knopf("< Zurück", this);
    m_zurueck->setObjectName(QStringLiteral("ZurueckBtn"));
    m_vorwaerts = knopf("Vorwärts >", this);
    m_vorwaerts->setObjectName(QStringLiteral("VorwaertsBtn"));
    m_schliessen = knopf("Schließen", this);
    m_schliessen->setObjectName(QStringLiteral("SchliessenBtn"));
    unten->addWidget(m_seitentext);
    unten->addStretch(1);
    unten->addWidget(m_zurueck);
    unten->addWidget(m_vorwaerts);
    unten->addSpacing(24);
    unten->addWidget(m_schliessen);
    spalte->addLayout(unten);
    // the grid of tiles has a fixed size, and so has the window around it
    spalte->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_suchen, &QPushButton::clicked, this, &TGalerieForm::SuchenClick);
    connect(m_alle, &QPushButton::clicked, this, &TGalerieForm::AlleAnzeigenClick);
    connect(m_farbe, &QPushButton::clicked, this, &TGalerieForm::FarbeClick);
    connect(m_verwalten, &QPushButton::clicked, this, &TGalerieForm::VerwaltenClick);
    connect(m_zurueck, &QPushButton::clicked, this, &TGalerieForm::ZurueckClick);
    connect(m_vorwaerts, &QPushButton::clicked, this, &TGalerieForm::VorwaertsClick);
    // "Schließen" and Escape hide the window; it keeps its state for the next showing
    connect(m_schliessen, &QPushButton::clicked, this, &QDialog::reject);

    // The callback is set before the first seiteZeigen, so even the first page's previews reach
    // their tiles.
    m_vorschauen.Fertig = [this](int k, const QImage &bild) { kachelGeladen(k, bild); };
    farbknopfZeichnen();
    seiteZeigen();
}

TGalerieForm::~TGalerieForm() = default;

void TGalerieForm::MeldungenSetzen(Meldungen *m)
{
    // A null pointer falls back to the member m_stderr, and the list reports through the same
    // target.
    m_meldungen = m ? m : &m_stderr;
    m_liste.MeldungenSetzen(m_meldungen);
}

// Each showing starts over at the given root with an empty search and the full listing. show,
// raise and activateWindow also bring forward a window that is already open.
void TGalerieForm::Zeigen(const QString &wurzel)
{
    m_liste.WurzelSetzen(wurzel);
    m_suchfeld->clear();
    m_liste.Auflisten();
    seiteZeigen();
    show();
    raise();
    activateWindow();
    m_suchfeld->setFocus();
}

void TGalerieForm::SuchenClick()
{
    // A search always starts from the root, whatever folder is open; the label promises subfolders
    // are included.
    m_liste.OrdnerSetzen(m_liste.Wurzel());
    m_liste.Auflisten(m_suchfeld->text(), m_ganzerName->isChecked());
    seiteZeigen();
}

void TGalerieForm::AlleAnzeigenClick()
{
    m_liste.OrdnerSetzen(m_liste.Wurzel());
    m_liste.Auflisten();
    seiteZeigen();
}

void TGalerieForm::FarbeClick()
{
    QRgb farbe = m_hintergrund.rgb();
    if (!m_farbwahl->Waehlen(farbe, QString::fromUtf8(kFarbTitel)))
        return;
    m_hintergrund = QColor::fromRgb(farbe);
    // The alpha is forced to 255, so the background that replaces transparency is opaque.
    m_hintergrund.setAlpha(255);
    farbknopfZeichnen();
    seiteZeigen();
}

void TGalerieForm::VerwaltenClick()
{
    const QString ordner = m_liste.Ordner();
    // The folder shown is opened; failure is reported with the trimmed native path.
    if (!m_oeffner->Oeffnen(ordner))
        m_meldungen->Fehler(QStringLiteral("Der Pfad \"") + anzeigePfad(ordner)
                            + QStringLiteral("\" kann nicht geöffnet werden."));
}

void TGalerieForm::VorwaertsClick()
{
    m_liste.Vorwaerts();
    seiteZeigen();
}

void TGalerieForm::ZurueckClick()
{
    m_liste.Zurueck();
    seiteZeigen();
}

void TGalerieForm::farbknopfZeichnen()
{
    QPixmap muster(24, 12);
    muster.fill(m_hintergrund);
    {
        QPainter p(&muster);
        p.setPen(Qt::black);
        // The frame rectangle is shrunk by one pixel on the right and bottom so the 1-pixel black
        // border lies fully inside the 24×12 swatch.
        p.drawRect(muster.rect().adjusted(0, 0, -1, -1));
    }
    m_farbe->setIcon(QIcon(muster));
    m_farbe->setIconSize(muster.size());
    m_farbe->setToolTip(QString::fromUtf8(kFarbTitel));
}

void TGalerieForm::seiteZeigen()
{
    // One path per tile; folder tiles and tiles without an entry keep an empty path. The counters
    // restart for the new page.
    std::vector<QString> pfade(kGalerieSeite);
    m_geladen = 0;
    m_erwartet = 0;
    QPixmap leer(kGalerieBildKante, kGalerieBildKante);
    leer.fill(m_hintergrund);
    for (int k = 0; k < kGalerieSeite; ++k) {
        const GalerieDataTyp *e = m_liste.Kachel(k);
        QLabel *bild = m_bilder[size_t(k)];
        QLabel *titel = m_titel[size_t(k)];
        if (!e) {
            bild->hide();
            titel->hide();
            continue;
        }
        const QString name = GalerieTitel(*e);
        titel->setText(name);
        titel->setToolTip(name);
        bild->setToolTip(name);
        streifenFaerben(titel, Qt::white);
        // Folder tiles get the shared folder picture at once, and only picture tiles are counted
        // in m_erwartet and loaded.
        if (e->Art == galOrdner) {
            bild->setPixmap(QPixmap::fromImage(GalerieOrdnerbild()));
        } else {
            // the tile stays empty until its picture arrives
            bild->setPixmap(leer);
            pfade[size_t(k)] = e->Pfad;
            ++m_erwartet;
        }
        bild->show();
        titel->show();
    }
    m_seitentext->setText(m_liste.Seitentext());
    m_zurueck->setEnabled(m_liste.ZurueckMoeglich());
    m_vorwaerts->setEnabled(m_liste.VorwaertsMoeglich());
    // Every tile now on the page was set above before the loader is asked for the new paths.
    m_vorschauen.Laden(pfade, m_hintergrund);
}

void TGalerieForm::kachelGeladen(int k, const QImage &bild)
{
    ++m_geladen;
    // The count rises before the checks, so a report for a picture that fails to decode is counted
    // too.
    if (k < 0 || k >= kGalerieSeite || bild.isNull())
        return;   // a picture that does not decode leaves its tile empty
    m_bilder[size_t(k)]->setPixmap(QPixmap::fromImage(bild));
}

int TGalerieForm::kachelVon(QObject *objekt) const
{
    // Returns the tile whose picture or title label is the object, and -1 for any other object.
    for (int k = 0; k < kGalerieSeite; ++k)
        if (objekt == m_bilder[size_t(k)] || objekt == m_titel[size_t(k)])
            return k;
    return -1;
}

void TGalerieForm::linksKlick(int k)
{
    const GalerieDataTyp *e = m_liste.Kachel(k);
    if (!e)
        return;
    // A folder tile opens that folder and lists it without a search term, from its first page.
    if (e->Art == galOrdner) {
        m_liste.OrdnerSetzen(e->Pfad);
        m_liste.Auflisten();
        seiteZeigen();
        return;
    }
    const QImage bild = GalerieBildMitHintergrund(e->Pfad, m_hintergrund);
    // The picture is read with the background colour in place of transparency; a failed read gives
    // an error message instead of a clipboard change.
    if (bild.isNull()) {
        m_meldungen->Fehler(QStringLiteral("Die Datei \"") + QDir::toNativeSeparators(e->Pfad)
                            + QStringLiteral("\" kann nicht als Bild gelesen werden."));
        return;
    }
    QApplication::clipboard()->setImage(bild);
}

bool TGalerieForm::eventFilter(QObject *objekt, QEvent *e)
{
    const int k = kachelVon(objekt);
    // Only mouse presses and releases on tile labels are handled here; all else goes to the base
    // class.
    if (k < 0 || (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease))
        return QDialog::eventFilter(objekt, e);
    auto *maus = static_cast<QMouseEvent *>(e);
    QLabel *streifen = m_titel[size_t(k)];
    // A press only colours the strip, and a right press also copies the path. Returning true keeps
    // the label from handling the event.
    if (e->type() == QEvent::MouseButtonPress) {
        if (maus->button() == Qt::RightButton) {
            if (const GalerieDataTyp *eintrag = m_liste.Kachel(k))
                QApplication::clipboard()->setText(QDir::toNativeSeparators(eintrag->Pfad));
            streifenFaerben(streifen, QColor::fromRgb(kStreifenRechts));
        } else {
            streifenFaerben(streifen, QColor::fromRgb(kStreifenLinks));
        }
        return true;
    }
    // Qt delivers the release to the label that got the press, so the strip is always reset to
    // white. A left click acts only if the release is still inside that label, so dragging off the
    // tile cancels it.
    streifenFaerben(streifen, Qt::white);
    auto *w = static_cast<QWidget *>(objekt);
    if (maus->button() == Qt::LeftButton && w->rect().contains(maus->position().toPoint()))
        linksKlick(k);
    return true;
}

} // namespace kalumo
