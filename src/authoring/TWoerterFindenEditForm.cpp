/*
 * Edits a word-search document: a plain text field for the marked text, buttons that add or strip
 * the two marking kinds, a choice of which words count as wrong spots, two colours, the font and
 * the margins. Fuellen copies a Dokument into m_dok and the widgets, the buttons rewrite the field
 * through the shared text helpers, and Ergebnis writes the field back into m_dok and returns it.
 * Colours and margins are edited directly in m_dok, and the font in m_schriftart. Message sink,
 * file dialogs, colour chooser and the font and margin dialogs are injected through setters; the
 * font and margin buttons are enabled only once their dialogs are given.
 */
#include "authoring/TWoerterFindenEditForm.h"

#include "authoring/Lueckengeneratoren.h"
#include "authoring/TTextfeldhilfen.h"
#include "authoring/TZellentabelle.h"
#include "platform/Meldungen.h"
#include "platform/QtFarbwahl.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalumo {

namespace {

// The flag picks the marker pair: kLueckeAuf and kLueckeZu for right spots, kTokenAuf and kTokenZu
// for wrong ones.
QString Auf(bool richtig)
{
    return QLatin1String(richtig ? kLueckeAuf : kTokenAuf);
}

QString Zu(bool richtig)
{
    return QLatin1String(richtig ? kLueckeZu : kTokenZu);
}

QString Entfernen(const QString &t, bool richtig)
{
    return MarkenEntfernen(t, Auf(richtig), Zu(richtig), false);
}

} // namespace

TWoerterFindenEditForm::TWoerterFindenEditForm(Meldungen &meldungen, QWidget *parent)
    : QDialog(parent), m_meldungen(&meldungen)
{
    setObjectName(QStringLiteral("WoerterFindenEditForm"));
    setWindowTitle(QStringLiteral("Wörter/Wortbestandteile/Wortgruppen finden"));
    setSizeGripEnabled(true);
    resize(938, 486);
    // The dialog owns a colour chooser of its own, so the colour buttons work before
    // FarbwahlSetzen; m_farbwahl points to it until it is replaced.
    m_eigeneFarbwahl = std::make_unique<QtFarbwahl>(this);
    m_farbwahl = m_eigeneFarbwahl.get();

    auto *haupt = new QVBoxLayout(this);
    auto *hinweis = new QLabel(QStringLiteral("Richtige Wörter / Textstellen mit <<...>> markieren\n"
                                              "Optional: Anklickbare falsche Wörter / Textstellen mit [[...]] markieren"));
    hinweis->setObjectName(QStringLiteral("HinweisLabel"));
    hinweis->setTextFormat(Qt::PlainText);
    haupt->addWidget(hinweis);

    auto *mitte = new QHBoxLayout;
    m_memo = new QPlainTextEdit;
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setAccessibleName(QStringLiteral("Text"));
    mitte->addWidget(m_memo, 1);
    auto *rechts = new QVBoxLayout;
    // Each button is named for lookup through Knopf, kept from becoming the default on Enter,
    // connected to its action and appended to the right-hand column.
    auto knopf = [&](const char *name, const QString &text, auto aktion) {
        auto *k = new QPushButton(text);
        k->setObjectName(QString::fromLatin1(name));
        k->setAutoDefault(false);
        connect(k, &QPushButton::clicked, this, aktion);
        rechts->addWidget(k);
        return k;
    };
    QPushButton *richtig = knopf("MarkierungRichtigBtn", QStringLiteral("Markierung << ... >> setzen"),
                                 [this] { MarkierungSetzenClick(true); });
    // The shortcuts work while the text field has the focus, so marking does not need the mouse.
    richtig->setShortcut(QKeySequence(Qt::Key_F4));
    richtig->setToolTip(QStringLiteral("Tastenkürzel: F4"));
    QPushButton *falsch = knopf("MarkierungFalschBtn", QStringLiteral("Markierung [[ ... ]] setzen"),
                                [this] { MarkierungSetzenClick(false); });
    falsch->setShortcut(QKeySequence(Qt::Key_F5));
    falsch->setToolTip(QStringLiteral("Tastenkürzel: F5"));
    knopf("MarkierteRichtigEntfernenBtn", QStringLiteral("Markierungen << ... >> entfernen"),
          [this] { MarkierteEntfernenClick(true); });
    knopf("MarkierteFalschEntfernenBtn", QStringLiteral("Markierungen [[ ... ]] entfernen"),
          [this] { MarkierteEntfernenClick(false); });
    knopf("AlleRichtigEntfernenBtn", QStringLiteral("Alle << ... >> entfernen"), [this] { AlleEntfernenClick(true); });
    knopf("AlleFalschEntfernenBtn", QStringLiteral("Alle [[ ... ]] entfernen"), [this] { AlleEntfernenClick(false); });
    knopf("AllesLoeschenBtn", QStringLiteral("Alles löschen"), [this] { AllesLoeschenClick(); });
    rechts->addSpacing(8);
    knopf("AusZwischenablageBtn", QStringLiteral("Aus Zwischenablage einfügen"), [this] { AusZwischenablageClick(); });
    knopf("InZwischenablageBtn", QStringLiteral("In Zwischenablage kopieren"), [this] { InZwischenablageClick(); });
    knopf("AusDateiBtn", QStringLiteral("Aus Datei einfügen..."), [this] { AusDateiClick(); });
    rechts->addStretch();
    mitte->addLayout(rechts);
    haupt->addLayout(mitte, 1);

    auto *wahl = new QGroupBox(QStringLiteral(" Falsche Wörter / Textstellen "));
    wahl->setObjectName(QStringLiteral("FalscheWoerterGruppe"));
    auto *wl = new QGridLayout(wahl);
    m_alle = new QRadioButton(QStringLiteral("alle übrigen Wörter"));
    m_alle->setObjectName(QStringLiteral("AlleUebrigenRadio"));
    // This is only the initial state; every Fuellen sets the choice from the document.
    m_alle->setChecked(true);
    wl->addWidget(m_alle, 0, 0);
    wl->addWidget(new QLabel(QStringLiteral("Wörter/Wortteile/Textstellen")), 0, 1);
    wl->addWidget(new QLabel(QStringLiteral("(Markierung nicht erforderl.)")), 0, 2);
    m_nurMarkierte = new QRadioButton(QStringLiteral("nur durch [[...]] markierte "));
    m_nurMarkierte->setObjectName(QStringLiteral("NurMarkierteRadio"));
    wl->addWidget(m_nurMarkierte, 1, 0);
    wl->setColumnStretch(3, 1);
    haupt->addWidget(wahl);

    auto *unten = new QHBoxLayout;
    m_textCol = FarbknopfAnhaengen(unten, "Textfarbe:", "TextCol");
    m_markCol = FarbknopfAnhaengen(unten, "Markierungstextfarbe:", "LueckentextCol");
    // The colour is written straight into m_dok.Kopf, and the swatch is refreshed only when a
    // colour was chosen.
    connect(m_textCol, &QPushButton::clicked, this, [this] {
        if (m_farbwahl && FarbeWaehlen(*m_farbwahl, m_dok.Kopf.TextCol, QStringLiteral("Textfarbe")))
            FarbknopfZeigen(m_textCol, m_dok.Kopf.TextCol);
    });
    connect(m_markCol, &QPushButton::clicked, this, [this] {
        if (m_farbwahl && FarbeWaehlen(*m_farbwahl, m_dok.Kopf.LueckentextCol, QStringLiteral("Markierungstextfarbe")))
            FarbknopfZeigen(m_markCol, m_dok.Kopf.LueckentextCol);
    });
    // Schrift and Raender start disabled and are enabled by SchriftartFormSetzen and
    // RaenderFormSetzen.
    const Fusszeilenknoepfe knoepfe = FusszeileAnhaengen(unten);
    m_schriftKnopf = knoepfe.Schrift;
    m_raenderKnopf = knoepfe.Raender;
    connect(knoepfe.Schrift, &QPushButton::clicked, this, &TWoerterFindenEditForm::SchriftartClick);
    connect(knoepfe.Raender, &QPushButton::clicked, this, &TWoerterFindenEditForm::RaenderClick);
    connect(knoepfe.Ok, &QPushButton::clicked, this, &QDialog::accept);
    // Abbrechen goes through the overridden reject, so it asks before discarding, as the Escape
    // key does.
    connect(knoepfe.Abbrechen, &QPushButton::clicked, this, &TWoerterFindenEditForm::reject);
    haupt->addLayout(unten);
    // Filling with an empty document sets the swatches and the radio choice to a defined state.
    Fuellen(Dokument{}, QString());
}

TWoerterFindenEditForm::~TWoerterFindenEditForm() = default;

void TWoerterFindenEditForm::SchriftartFormSetzen(TSchriftartForm *f)
{
    DialogGeben(m_schriftForm, f, m_schriftKnopf);
}

void TWoerterFindenEditForm::RaenderFormSetzen(TRaenderForm *f)
{
    DialogGeben(m_raenderForm, f, m_raenderKnopf);
}

QPushButton *TWoerterFindenEditForm::Knopf(const QString &objektname) const
{
    // The lookup is by object name among all children and gives null when no button has that name.
    return findChild<QPushButton *>(objektname);
}

void TWoerterFindenEditForm::Fuellen(const Dokument &dok, const QString &schriftart)
{
    m_dok = dok;
    m_schriftart = schriftart;
    // The stored text uses CRLF; the field works with '\n' only.
    m_memo->setPlainText(TZellentabelle::AlsFeldtext(dok.Kopf.lueckentext));
    // An empty text, or a non-empty fragentext, selects "alle übrigen Wörter"; text with an empty
    // fragentext selects "nur durch [[...]] markierte ".
    const bool alle = dok.Kopf.lueckentext.isEmpty() || !dok.Kopf.fragentext.isEmpty();
    (alle ? m_alle : m_nurMarkierte)->setChecked(true);
    FarbknopfZeigen(m_textCol, dok.Kopf.TextCol);
    FarbknopfZeigen(m_markCol, dok.Kopf.LueckentextCol);
}

bool TWoerterFindenEditForm::AlleUebrigen() const
{
    return m_alle->isChecked();
}

Dokument TWoerterFindenEditForm::Ergebnis()
{
    HeaderDataTyp &k = m_dok.Kopf;
    // The field's '\n' line breaks become CRLF again for storage.
    k.lueckentext = TZellentabelle::AlsGespeichert(Feldtext(m_memo));
    // fragentext is derived only for "alle übrigen Wörter" with some text; otherwise it is
    // cleared. Calling Ergebnis twice gives the same result, since both fields are rebuilt from
    // the text field.
    k.fragentext = AlleUebrigen() && !k.lueckentext.isEmpty() ? UebrigeWoerterMarkieren(k.lueckentext) : QString();
    return m_dok;
}

void TWoerterFindenEditForm::MarkierungSetzenClick(bool richtig)
{
    // With an empty selection the caret lands two characters into the inserted text, clamped to
    // its length; a selection is replaced and the result selected.
    AuswahlUmformen(m_memo, [richtig](const QString &t) { return MarkierungSetzen(t, Auf(richtig), Zu(richtig)); },
                    2);
    // The focus returns to the field, so typing can go on after a click.
    m_memo->setFocus();
}

void TWoerterFindenEditForm::MarkierteEntfernenClick(bool richtig)
{
    // Only the selected text loses these markings, as one undo step.
    AuswahlUmformen(m_memo, [richtig](const QString &t) { return Entfernen(t, richtig); });
}

void TWoerterFindenEditForm::AlleEntfernenClick(bool richtig)
{
    // The whole text loses these markings, as one undo step.
    TextUmformen(m_memo, [richtig](const QString &t) { return Entfernen(t, richtig); });
}

void TWoerterFindenEditForm::AllesLoeschenClick()
{
    // Clearing goes through TextSetzen, so it can be undone and does nothing on an empty field.
    TextSetzen(m_memo, QString());
}

void TWoerterFindenEditForm::AusZwischenablageClick()
{
    // Clipboard text may use CR or CRLF; it is normalized to '\n' before it replaces the field.
    TextSetzen(m_memo, TZellentabelle::AlsFeldtext(QGuiApplication::clipboard()->text()));
}

void TWoerterFindenEditForm::InZwischenablageClick()
{
    QGuiApplication::clipboard()->setText(TZellentabelle::AlsGespeichert(Feldtext(m_memo)));
}

void TWoerterFindenEditForm::AusDateiClick()
{
    // The file dialog starts in the folder of the document's file, or with no folder when the
    // document has no file name.
    const QString ordner = m_dok.Kopf.Dateiname.isEmpty() ? QString() : QFileInfo(m_dok.Kopf.Dateiname).absolutePath();
    QString text;
    // Without injected file dialogs TextdateiLesen returns false and the field stays unchanged.
    if (TextdateiLesen(m_dialoge, *m_meldungen, ordner, text))
        TextSetzen(m_memo, text);
}

void TWoerterFindenEditForm::SchriftartClick()
{
    // The chosen font is only kept in m_schriftart; the caller reads it through Schriftart.
    SchriftartWaehlen(m_schriftForm, m_schriftart);
}

void TWoerterFindenEditForm::RaenderClick()
{
    // The margins are edited in place in m_dok.Kopf.EinrueckRand and reach the caller through
    // Ergebnis.
    RaenderWaehlen(m_raenderForm, *m_meldungen, m_dok.Kopf.EinrueckRand);
}

void TWoerterFindenEditForm::reject()
{
    // Declining the question keeps the dialog open with its edits.
    if (VerwerfenBestaetigt(*m_meldungen))
        QDialog::reject();
}

} // namespace kalumo
