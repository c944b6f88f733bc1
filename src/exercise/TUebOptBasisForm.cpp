/*
 * Builds the frame shared by the exercise settings dialogs and runs one showing of it. The frame
 * holds a hidden network panel and browser check box, an empty layout for the subclass's own
 * groups, a three-way time limit group with minute and second fields, the show check box, and the
 * start and close buttons. Ausfuehren runs a showing in order: Oeffnen loads values through the
 * subclass's WerteLaden and shows the network parts, exec waits, Uebernehmen writes values back
 * through WerteSchreiben, and Schliessen stores the check box and undoes the network state.
 * Radiogruppe, Gewaehlt and Waehlen let subclasses build, read and set their radio groups by
 * index.
 */
#include "exercise/TUebOptBasisForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kalumo {

namespace {

// Both time fields take at most two characters, and ZeitlimitSetzen cuts loaded strings to the
// same length, so a stored "123" shows as "12".
constexpr int kZeitfeldStellen = 2;
// Room for the icon and the buttons of a window frame beside its caption.
constexpr int kTitelRand = 160;

// The field and its validator are children of eltern and the field, so they are deleted with the
// group box that owns them.
QLineEdit *Zeitfeld(QWidget *eltern, const QString &name)
{
    auto *feld = new QLineEdit(eltern);
    feld->setObjectName(name);
    feld->setMaxLength(kZeitfeldStellen);
    // 0..59 with at most two digits: a keystroke that would leave that range is refused
    feld->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-5]?[0-9]")), feld));
    feld->setAlignment(Qt::AlignRight);
    feld->setFixedWidth(36);
    return feld;
}

} // namespace

QString Gepolstert(const QString &text)
{
    // For example, "Zeitlimit" becomes " Zeitlimit ".
    return QLatin1Char(' ') + text + QLatin1Char(' ');
}

TUebOptBasisForm::TUebOptBasisForm(const QString &zeigenText, const QString &mitLimitText, QWidget *parent)
    : QDialog(parent)
{
    auto *spalte = new QVBoxLayout(this);

    // The network panel and browser box start hidden. Only Oeffnen shows them, for a network run,
    // and Schliessen hides them again.
    m_netzPan = new QLabel(QString::fromUtf8(kNetzUebInitText), this);
    m_netzPan->setObjectName(QStringLiteral("NetzUebInitPan"));
    m_netzPan->setWordWrap(true);
    m_netzPan->setFrameShape(QFrame::Panel);
    m_netzPan->setStyleSheet(QStringLiteral("background: #FFFFE1; padding: 4px;"));
    m_netzPan->hide();
    spalte->addWidget(m_netzPan);
    m_browser = new QCheckBox(QString::fromUtf8(kNetzBrowserText), this);
    m_browser->setObjectName(QStringLiteral("NetzBrowserCheck"));
    m_browser->hide();
    spalte->addWidget(m_browser);

    // This layout sits between the browser box and the time group, so whatever a subclass adds
    // through Gruppen() appears above the time limit.
    m_gruppen = new QVBoxLayout;
    spalte->addLayout(m_gruppen);

    auto *zeit = new QGroupBox(Gepolstert(QStringLiteral("Zeitlimit")), this);
    zeit->setObjectName(QStringLiteral("ZeitlimitRadioGroup"));
    auto *zeitSpalte = new QVBoxLayout(zeit);
    // The button group makes the three time buttons exclusive. Their ids 0..2 equal their index in
    // m_zeitlimit, which Zeitlimit() reports.
    auto *zeitGruppe = new QButtonGroup(this);
    const QString texte[] = {QStringLiteral("Ohne Zeitlimit, mit Uhr"), mitLimitText,
                             QStringLiteral("Ohne Zeitlimit, ohne Uhr")};
    // The index follows texte. Item 1 is the caller's limit text; the zl constants below decide
    // which button shares a row with the fields.
    for (int i = 0; i < 3; ++i) {
        m_zeitlimit[size_t(i)] = new QRadioButton(Gepolstert(texte[i]), zeit);
        m_zeitlimit[size_t(i)]->setObjectName(QStringLiteral("Zeitlimit%1").arg(i));
        zeitGruppe->addButton(m_zeitlimit[size_t(i)], i);
    }
    m_minuten = Zeitfeld(zeit, QStringLiteral("ZLimitMinEdit"));
    m_sekunden = Zeitfeld(zeit, QStringLiteral("ZLimitSekEdit"));
    auto *limitZeile = new QHBoxLayout;
    limitZeile->addWidget(m_zeitlimit[zlMitLimit]);
    limitZeile->addWidget(m_minuten);
    limitZeile->addWidget(new QLabel(QStringLiteral("Min."), zeit));
    limitZeile->addWidget(m_sekunden);
    limitZeile->addWidget(new QLabel(QStringLiteral("Sek."), zeit));
    limitZeile->addStretch(1);
    zeitSpalte->addWidget(m_zeitlimit[zlOhneMitUhr]);
    zeitSpalte->addLayout(limitZeile);
    zeitSpalte->addWidget(m_zeitlimit[zlOhneOhneUhr]);
    // editing either field chooses the limit
    for (QLineEdit *feld : {m_minuten, m_sekunden})
        connect(feld, &QLineEdit::textEdited, this, [this] { m_zeitlimit[zlMitLimit]->setChecked(true); });
    spalte->addWidget(zeit);

    m_zeigen = new QCheckBox(zeigenText, this);
    m_zeigen->setObjectName(QStringLiteral("UebOptZeigenCheck"));
    spalte->addWidget(m_zeigen);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    m_starten = new QPushButton(QStringLiteral("Übung starten"), this);
    m_starten->setObjectName(QStringLiteral("StartenButton"));
    // As the default button, "Übung starten" is pressed by Enter anywhere in the dialog, which
    // accepts it.
    m_starten->setDefault(true);
    m_schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    m_schliessen->setObjectName(QStringLiteral("SchliessenButton"));
    knoepfe->addWidget(m_starten);
    knoepfe->addWidget(m_schliessen);
    spalte->addLayout(knoepfe);
    // These calls only decide exec's result. Ausfuehren takes the values over after either button.
    connect(m_starten, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_schliessen, &QPushButton::clicked, this, &QDialog::reject);
}

// knoepfe is cleared first, so it holds exactly this group's buttons. The object names are name
// plus index, so name "X" with three texts gives X0, X1 and X2.
QGroupBox *TUebOptBasisForm::Radiogruppe(const QString &titel, const QStringList &texte, const QString &name,
                                         std::vector<QRadioButton *> &knoepfe)
{
    auto *gruppe = new QGroupBox(Gepolstert(titel), this);
    gruppe->setObjectName(name);
    auto *spalte = new QVBoxLayout(gruppe);
    auto *knopfgruppe = new QButtonGroup(gruppe);
    knoepfe.clear();
    for (int i = 0; i < texte.size(); ++i) {
        auto *knopf = new QRadioButton(Gepolstert(texte[i]), gruppe);
        knopf->setObjectName(name + QString::number(i));
        knopfgruppe->addButton(knopf, i);
        spalte->addWidget(knopf);
        knoepfe.push_back(knopf);
    }
    return gruppe;
}

// The first checked button wins. When none is checked, or the vector is empty, the result is 0, so
// an untouched group reads as its first item.
int TUebOptBasisForm::Gewaehlt(const std::vector<QRadioButton *> &knoepfe)
{
    for (size_t i = 0; i < knoepfe.size(); ++i)
        if (knoepfe[i]->isChecked())
            return int(i);
    return 0;
}

void TUebOptBasisForm::Waehlen(const std::vector<QRadioButton *> &knoepfe, int wert)
{
    // a value outside the group leaves the group as it is
    if (wert >= 0 && wert < int(knoepfe.size()))
        knoepfe[size_t(wert)]->setChecked(true);
}

// If no button is checked, z.Zeitlimit keeps the value ZeitlimitWerte starts with. The field texts
// come back as typed and may be empty.
ZeitlimitWerte TUebOptBasisForm::Zeitlimit() const
{
    ZeitlimitWerte z;
    for (int i = 0; i < 3; ++i)
        if (m_zeitlimit[size_t(i)]->isChecked())
            z.Zeitlimit = i;
    z.ZLimitMin = m_minuten->text();
    z.ZLimitSek = m_sekunden->text();
    return z;
}

// An index outside 0..2 leaves the radio buttons as they are, but both fields are still
// overwritten.
void TUebOptBasisForm::ZeitlimitSetzen(const ZeitlimitWerte &z)
{
    if (z.Zeitlimit >= 0 && z.Zeitlimit < 3)
        m_zeitlimit[size_t(z.Zeitlimit)]->setChecked(true);
    m_minuten->setText(z.ZLimitMin.left(kZeitfeldStellen));
    m_sekunden->setText(z.ZLimitSek.left(kZeitfeldStellen));
}

// The subclass's values are loaded before the caption and the network parts change. The minimum
// width is computed from the new caption.
void TUebOptBasisForm::Oeffnen(const UebDialogeTyp &d, int dokTyp, bool netzwerk)
{
    WerteLaden(d, dokTyp);
    m_zeigen->setChecked(d.UebOptZeigen);
    setWindowTitle(UebDialogTitel(dokTyp, netzwerk));
    m_netzPan->setVisible(netzwerk);
    m_netzwerk = netzwerk;
    m_browser->setChecked(d.NetzBrowser);
    m_browser->setVisible(netzwerk);
    // the caption is never cut: the dialog is at least as wide as its title
    // in the frame's bold type with the frame's buttons beside it
    QFont titel = font();
    titel.setBold(true);
    // For example, a caption 300 pixels wide in bold gives a minimum width of 460.
    setMinimumWidth(QFontMetrics(titel).horizontalAdvance(windowTitle()) + kTitelRand);
    // This comes after the visibility changes, so the size includes or drops the network panel.
    GroesseAnpassen();
}

// NetzBrowser is written only for a network showing, so a local showing leaves the stored browser
// choice untouched.
void TUebOptBasisForm::Uebernehmen(UebDialogeTyp &d) const
{
    WerteSchreiben(d);
    if (m_netzwerk)
        d.NetzBrowser = m_browser->isChecked();
}

void TUebOptBasisForm::Schliessen(UebDialogeTyp &d)
{
    d.UebOptZeigen = m_zeigen->isChecked();
    m_netzPan->hide();
    m_browser->hide();
    // Clearing m_netzwerk here means a later Uebernehmen without Oeffnen writes no browser value.
    m_netzwerk = false;
    GroesseAnpassen();
    // mid(9) drops exactly the nine characters of "Netzwerk-". A caption without that prefix stays
    // as it is.
    setWindowTitle(windowTitle().startsWith(QLatin1String("Netzwerk-")) ? windowTitle().mid(9) : windowTitle());
}

bool TUebOptBasisForm::Ausfuehren(UebDialogeTyp &d, int dokTyp, bool netzwerk)
{
    Oeffnen(d, dokTyp, netzwerk);
    const bool starten = exec() == QDialog::Accepted;
    // "Schließen" starts nothing but keeps what was chosen, as the next
    // showing and the next run find it
    Uebernehmen(d);
    Schliessen(d);
    return starten;
}

} // namespace kalumo
