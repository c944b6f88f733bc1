// The object editor's property table: which controls apply to which kind
// of object, loading the controls from the selected object, and storing
// every change of a control back into the object as an undo step.

#include "authoring/TObjEditneuForm.h"

#include "authoring/Editorfelder.h"
#include "authoring/TObjEditneuIntern.h"
#include "learnview/Lernansicht.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>

namespace kalumo {

using namespace objedit;

namespace {

// Kinds as bit masks (bit i: editor kind i).
constexpr unsigned Arten(std::initializer_list<int> arten)
{
    // Each listed kind sets its own bit, so Arten({0, 2, 4}) gives 1 + 4 + 16 = 21 and Arten({4})
    // gives 16.
    unsigned m = 0;
    for (int a : arten)
        m |= 1u << a;
    return m;
}
// Covers kinds 0 to 7. It is the fallback for any control name that the table below does not list.
constexpr unsigned kAlle = 0xFF;

struct Feldregel
{
    const char *Name;
    unsigned Arten;
};

// The names must equal the widgets' objectName values, because sichtbarkeitAnpassen and ausFeldern
// look controls up by that name. A control missing here counts as valid for every kind.
constexpr Feldregel kFeldregeln[] = {
    {"TextPanel", Arten({0, 2, 4})},
    {"FettBtn", Arten({4})},
    {"KursivBtn", Arten({4})},
    {"UnterstrBtn", Arten({4})},
    {"TAusrCombo", Arten({0, 2})},
    {"FsizeCombo", Arten({0, 1, 2, 3, 7})},
    {"FettCheck", Arten({0, 2})},
    {"KursivCheck", Arten({0, 2})},
    {"UnterstrichenCheck", Arten({0, 2})},
    {"SchriftfarbeBtn", Arten({0, 2, 4, 5, 6})},
    {"HtgdfarbeBtn", Arten({0, 2, 4, 5, 6})},
    {"PunktTitelEdit", Arten({4, 5, 6})},
    {"PunktTitel2Edit", Arten({4, 5, 6})},
    {"PasswortEdit", Arten({4, 5, 7})},
    {"LinkPanel", Arten({5, 6})},
    {"BildPanel", Arten({1, 3, 7})},
    {"BildLinkPanel", Arten({7})},
    {"BildkennungEdit", Arten({1, 3})},
    {"BildkarteAnpassenCheck", Arten({1})},
    {"PunktInUebungCheck", Arten({4, 5, 6, 7})},
    {"TondateiBtn", Arten({0, 1})},
    {"TonPanel", Arten({0, 1})},
};

} // namespace

// The first rule whose name matches decides. For "FettBtn" the mask is 16, so kind 4 gives (16 >>
// 4) & 1 = 1 and kind 2 gives 0. A kind outside 0..kEditorArten-1, including -1 for "nothing
// selected", is never valid.
bool EditorFeldGilt(const QString &steuerelement, int art)
{
    if (art < 0 || art >= kEditorArten)
        return false;
    for (const Feldregel &r : kFeldregeln)
        if (steuerelement == QLatin1String(r.Name))
            return (r.Arten >> art) & 1u;
    return (kAlle >> art) & 1u;
}

void TObjEditneuForm::FelderLaden()
{
    // While m_laden is set, feldGeaendert ignores every change, so filling the controls creates no
    // undo steps. It is cleared only at the end, after the visibility and command updates.
    m_laden = true;
    const QSignalBlocker sperre(this);
    const int index = Auswahl();
    // With no selection, the controls show a default-constructed object and m_art becomes -1,
    // which later hides or disables the property controls.
    const ObjDataTyp leer;
    const ObjDataTyp &o = index >= 0 ? m_ansicht.Dok().Objekte[size_t(index)] : leer;
    m_art = index >= 0 ? EditorArtDesTyps(o.Typ) : -1;
    // Each control is set while its own signals are blocked, so a programmatic change never
    // reaches feldGeaendert.
    auto setzen = [](auto *w, auto tun) {
        const QSignalBlocker b(w);
        tun(w);
    };
    for (int art = 0; art < kEditorArten; ++art)
        Artknoepfe[size_t(art)]->setChecked(art == m_art);
    // For m_art == -1 this clears the combo's current item.
    setzen(TypCombo, [&](QComboBox *c) { c->setCurrentIndex(m_art); });
    const auto ebene = std::find(kEbenen.begin(), kEbenen.end(), o.Ebene);
    // A level that kEbenen does not contain shows as no entry. ausFeldern then leaves the stored
    // level untouched.
    setzen(EbeneCombo, [&](QComboBox *c) { c->setCurrentIndex(ebene == kEbenen.end() ? -1 : int(ebene - kEbenen.begin())); });
    const bool text = m_art == artAbfrageBeschriftung || m_art == artFixeBeschriftung || m_art == artInfopunkt;
    setzen(BezMemo, [&](QPlainTextEdit *m) {
        // The text is replaced only when it differs, because setPlainText resets the document even
        // for identical text.
        if (m->toPlainText() != (text ? o.Cap : QString()))
            m->setPlainText(text ? o.Cap : QString());
    });
    setzen(KxEdit, [&](QSpinBox *s) { s->setValue(AlsEinheiten(o.Kx)); });
    setzen(KyEdit, [&](QSpinBox *s) { s->setValue(AlsEinheiten(o.Ky)); });
    setzen(SxEdit, [&](QSpinBox *s) { s->setValue(AlsEinheiten(o.Sx)); });
    setzen(SyEdit, [&](QSpinBox *s) { s->setValue(AlsEinheiten(o.Sy)); });
    // Sx and Sy are editable only for objects with Sline == 1. sichtbarkeitAnpassen applies the
    // same rule again.
    setzen(SlineCheck, [&](QCheckBox *c) { c->setChecked(o.Sline == 1); });
    SxEdit->setEnabled(o.Sline == 1);
    SyEdit->setEnabled(o.Sline == 1);
    // Stored values outside the combo's range are clamped. For example, KAusr 9 selects entry 5.
    setzen(KAusrCombo, [&](QComboBox *c) { c->setCurrentIndex(std::clamp(o.KAusr, 0, 5)); });
    setzen(TAusrCombo, [&](QComboBox *c) { c->setCurrentIndex(std::clamp(o.TAusr, 0, 2)); });
    setzen(FsizeCombo, [&](QComboBox *c) { c->setCurrentIndex(EintragDerFsize(o.Fsize)); });
    // Stil bit 1 means bold, bit 2 italic and bit 4 underlined. ausFeldern writes back only these
    // three bits.
    setzen(FettCheck, [&](QCheckBox *c) { c->setChecked(o.Stil & 1); });
    setzen(KursivCheck, [&](QCheckBox *c) { c->setChecked(o.Stil & 2); });
    setzen(UnterstrichenCheck, [&](QCheckBox *c) { c->setChecked(o.Stil & 4); });
    // One combo serves both opacities: BildDeck for image kinds and HDeck for all others, mirrored
    // in ausFeldern.
    setzen(HtgdDeckCombo,
           [&](QComboBox *c) { c->setCurrentIndex(EintragDerDeckkraft(IstBildArt(m_art) ? o.BildDeck : o.HDeck)); });
    // Thickness 1..5 maps to entries 0..4. For example, 3 selects entry 2, and a stored 9 is
    // clamped to entry 4.
    setzen(LsizeCombo, [&](QComboBox *c) { c->setCurrentIndex(std::clamp(o.LinieDicke, 1, 5) - 1); });
    setzen(PunktTitelEdit, [&](QLineEdit *e) { e->setText(o.PktCap); });
    setzen(PunktTitel2Edit, [&](QLineEdit *e) { e->setText(o.PktCap2); });
    // BildKenn is shown either as a password or as an image identifier, never in both fields at
    // once. The table gives the two fields disjoint kinds.
    const bool mitPasswort = m_art == artInfopunkt || m_art == artLinkExtern || m_art == artBildLink;
    setzen(PasswortEdit, [&](QLineEdit *e) { e->setText(mitPasswort ? o.BildKenn : QString()); });
    setzen(BildkennungEdit, [&](QLineEdit *e) { e->setText(IstBildArt(m_art) && !mitPasswort ? o.BildKenn : QString()); });
    // Link kinds keep their target in Cap. It is shown in both file fields, one per panel.
    const bool link = m_art == artLinkExtern || m_art == artLinkIntern || m_art == artBildLink;
    setzen(DateiEdit, [&](QLineEdit *e) { e->setText(link ? o.Cap : QString()); });
    setzen(DateiEdit2, [&](QLineEdit *e) { e->setText(link ? o.Cap : QString()); });
    setzen(TondateiEdit, [&](QLineEdit *e) { e->setText(o.Tondatei); });
    setzen(BildkarteAnpassenCheck, [&](QCheckBox *c) { c->setChecked(o.BildkarteAnpassen != 0); });
    setzen(PunktInUebungCheck, [&](QCheckBox *c) { c->setChecked(o.PunktInUebung != 0); });
    // The colour buttons only display their colours. ausFeldern takes the colours from m_farben,
    // which the colour choice updates.
    m_farben[0] = o.Farbe;
    m_farben[1] = o.HFarbe;
    m_farben[2] = o.LinieFarbe;
    farbknopfZeigen(SchriftfarbeBtn, o.Farbe);
    farbknopfZeigen(HtgdfarbeBtn, o.HFarbe);
    farbknopfZeigen(LinienfarbeBtn, o.LinieFarbe);
    // The image is scaled to the display minus a 4-pixel margin, keeping its aspect ratio.
    if (IstBildArt(m_art) && !o.Bild.isNull())
        BildAnzeige->setPixmap(QPixmap::fromImage(o.Bild.scaled(BildAnzeige->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                                                Qt::SmoothTransformation)));
    else
        BildAnzeige->clear();
    // The sound panel is only ever shown here, never hidden. sichtbarkeitAnpassen keeps it visible
    // only if it already was and the kind allows it.
    if (!o.Tondatei.isEmpty() && (m_art == artAbfrageBeschriftung || m_art == artAbfrageBild))
        TonPanel->show();
    // Visibility comes after the values, because the enabled state of Sx and Sy reads SlineCheck.
    sichtbarkeitAnpassen();
    befehleFreigeben();
    m_laden = false;
}

void TObjEditneuForm::sichtbarkeitAnpassen()
{
    const int art = m_art;
    const bool da = art >= 0;
    // Each control is found in the rule table through its objectName. Without a selection, every
    // control in the list is hidden.
    auto zeigen = [&](QWidget *w, const QString &name) { w->setVisible(da && EditorFeldGilt(name, art)); };
    for (QWidget *w : std::initializer_list<QWidget *>{TextPanel, FettBtn, KursivBtn, UnterstrBtn, TAusrCombo, FsizeCombo,
                                                       FettCheck, KursivCheck, UnterstrichenCheck, SchriftfarbeBtn,
                                                       HtgdfarbeBtn, PunktTitelEdit, PunktTitel2Edit, PasswortEdit,
                                                       LinkPanel, BildPanel, BildLinkPanel, BildkennungEdit,
                                                       BildkarteAnpassenCheck, PunktInUebungCheck, TondateiBtn})
        zeigen(w, w->objectName());
    // isVisibleTo keeps a sound panel hidden that no load or action has opened.
    TonPanel->setVisible(TonPanel->isVisibleTo(this) && da && EditorFeldGilt(QStringLiteral("TonPanel"), art));
    // the labels follow their controls
    auto label = [this](const char *name, QWidget *steuer) {
        // isHidden reflects only an explicit hide, so the labels are right even while the window
        // itself is not shown. A label that does not exist is skipped.
        if (auto *l = findChild<QLabel *>(QString::fromLatin1(name)))
            l->setVisible(!steuer->isHidden());
    };
    label("TAusrLabel", TAusrCombo);
    label("StilLabel", FettCheck);
    label("SchriftfarbeLabel", SchriftfarbeBtn);
    label("HtgdfarbeLabel", HtgdfarbeBtn);
    label("PunktTitelLabel", PunktTitelEdit);
    label("PunktTitel2Label", PunktTitel2Edit);
    label("PasswortLabel", PasswortEdit);
    label("BildkennungLabel", BildkennungEdit);
    FsizeLabel->setVisible(!FsizeCombo->isHidden());
    const bool bild = IstBildArt(art);
    // Point kinds are taken as the contiguous range of kinds from artInfopunkt to artLinkIntern.
    const bool punkt = art >= artInfopunkt && art <= artLinkIntern;
    PositionLabel->setText(bild ? QStringLiteral("Bildposition:")
                                : punkt ? QStringLiteral("Punktposition:") : QStringLiteral("Textposition:"));
    FsizeLabel->setText(bild ? QStringLiteral("Bildgröße:") : QStringLiteral("Textgröße:"));
    HtgdDeckLabel->setText(bild ? QStringLiteral("Deckkraft des Bildes:") : QStringLiteral("Deckkraft:"));
    // the text field takes the room the panels leave
    if (!TextPanel->isHidden())
        TextPanel->setMaximumHeight(QWIDGETSIZE_MAX);
    // the property controls need a selected object; the command buttons follow their actions
    for (QWidget *w : findChildren<QWidget *>()) {
        // The loop skips the type combo, the size toggle, auto-preview, the widgets marked as
        // commands, and any widget inside a panel. Only the form's direct property controls are
        // left.
        if (w == TypCombo || w == SizeBtn || w == AutoVorschauCheck || w->property("befehl").toBool()
            || w->parentWidget() != this)
            continue;
        if (qobject_cast<QSpinBox *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w)
            || qobject_cast<QLineEdit *>(w) || qobject_cast<QPushButton *>(w))
            w->setEnabled(da && ((w != SxEdit && w != SyEdit) || SlineCheck->isChecked()));
    }
    GalerieBtn->setEnabled(bool(m_galerie) && da);
    // mindestensNoetig activates the layout, so it runs only once one exists.
    if (layout())
        mindestensNoetig();
}

// ---- storing ----

ObjDataTyp TObjEditneuForm::ausFeldern(const ObjDataTyp &alt) const
{
    // Every field the controls do not cover keeps the old object's value.
    ObjDataTyp o = alt;
    const int art = m_art;
    auto gilt = [art](const char *name) { return EditorFeldGilt(QString::fromLatin1(name), art); };
    // Only controls valid for the current kind write their field. Hidden controls therefore never
    // overwrite stored data.
    if (gilt("TextPanel"))
        o.Cap = BezMemo->toPlainText().left(kTextHoechstens);
    // These lines follow the text field, so for link kinds Cap ends up holding the file field's
    // text.
    if (art == artLinkExtern || art == artLinkIntern)
        o.Cap = DateiEdit->text();
    if (art == artBildLink)
        o.Cap = DateiEdit2->text();
    // If the spin box still shows the stored value's rounded units, the stored value is kept
    // unrounded. Only an edited box converts its units back into a new value.
    auto position = [](const QSpinBox *s, double bisher) {
        // an unchanged field keeps the stored fraction exactly
        return s->value() == AlsEinheiten(bisher) ? bisher : AusEinheiten(s->value());
    };
    o.Kx = position(KxEdit, alt.Kx);
    o.Ky = position(KyEdit, alt.Ky);
    o.Sx = position(SxEdit, alt.Sx);
    o.Sy = position(SyEdit, alt.Sy);
    o.Sline = SlineCheck->isChecked() ? 1 : 0;
    // The alignment is written only when the entry really changed, and only then is KAusrAkt
    // reset.
    if (KAusrCombo->currentIndex() != alt.KAusr) {
        o.KAusr = KAusrCombo->currentIndex();
        o.KAusrAkt = 0; // the view chooses the side anew
    }
    if (gilt("TAusrCombo"))
        o.TAusr = TAusrCombo->currentIndex();
    if (gilt("FsizeCombo"))
        o.Fsize = FsizeDesEintrags(FsizeCombo->currentIndex());
    // Bits above 4 survive. For example, Stil 9 with bold off and italic on becomes 8 | 2 = 10.
    if (gilt("FettCheck"))
        o.Stil = (o.Stil & ~7) | (FettCheck->isChecked() ? 1 : 0) | (KursivCheck->isChecked() ? 2 : 0)
                 | (UnterstrichenCheck->isChecked() ? 4 : 0);
    // Text and background colour share the rule of SchriftfarbeBtn; the table gives HtgdfarbeBtn
    // the same kinds.
    if (gilt("SchriftfarbeBtn")) {
        o.Farbe = m_farben[0];
        o.HFarbe = m_farben[1];
    }
    // Line colour and line thickness are written for every kind.
    o.LinieFarbe = m_farben[2];
    if (IstBildArt(art))
        o.BildDeck = DeckkraftDesEintrags(HtgdDeckCombo->currentIndex());
    else
        o.HDeck = DeckkraftDesEintrags(HtgdDeckCombo->currentIndex());
    o.LinieDicke = LsizeCombo->currentIndex() + 1;
    if (gilt("PunktTitelEdit")) {
        o.PktCap = PunktTitelEdit->text();
        o.PktCap2 = PunktTitel2Edit->text();
    }
    if (gilt("PasswortEdit"))
        o.BildKenn = PasswortEdit->text();
    if (gilt("BildkennungEdit"))
        o.BildKenn = BildkennungEdit->text();
    if (gilt("BildkarteAnpassenCheck"))
        o.BildkarteAnpassen = BildkarteAnpassenCheck->isChecked() ? 1 : 0;
    if (gilt("PunktInUebungCheck"))
        o.PunktInUebung = PunktInUebungCheck->isChecked() ? 1 : 0;
    if (gilt("TondateiBtn"))
        o.Tondatei = TondateiEdit->text();
    // An empty level combo (-1) keeps the stored level.
    const int ebene = EbeneCombo->currentIndex();
    if (ebene >= 0 && ebene < int(kEbenen.size()))
        o.Ebene = kEbenen[size_t(ebene)];
    return o;
}

namespace {

// The stored fields the editor writes (run-time fields left aside).
bool GleicheFelder(const ObjDataTyp &a, const ObjDataTyp &b)
{
    return a.Cap == b.Cap && a.Kx == b.Kx && a.Ky == b.Ky && a.Sx == b.Sx && a.Sy == b.Sy && a.Sline == b.Sline
           && a.KAusr == b.KAusr && a.TAusr == b.TAusr && a.Fsize == b.Fsize && a.Stil == b.Stil
           && a.Farbe == b.Farbe && a.HFarbe == b.HFarbe && a.LinieFarbe == b.LinieFarbe && a.HDeck == b.HDeck
           && a.BildDeck == b.BildDeck && a.LinieDicke == b.LinieDicke && a.PktCap == b.PktCap
           && a.PktCap2 == b.PktCap2 && a.BildKenn == b.BildKenn && a.BildkarteAnpassen == b.BildkarteAnpassen
           && a.PunktInUebung == b.PunktInUebung && a.Tondatei == b.Tondatei && a.Ebene == b.Ebene
           && a.Typ == b.Typ;
}

} // namespace

void TObjEditneuForm::feldGeaendert(const QObject *feld)
{
    // Signals raised while FelderLaden runs are ignored.
    if (m_laden)
        return;
    const int index = Auswahl();
    if (index < 0)
        return;
    const ObjDataTyp &alt = m_ansicht.Dok().Objekte[size_t(index)];
    const ObjDataTyp neu = ausFeldern(alt);
    if (GleicheFelder(alt, neu))
        return;
    // typing in one field is one undo step
    const bool tippfeld = qobject_cast<const QLineEdit *>(feld) || qobject_cast<const QPlainTextEdit *>(feld)
                          || qobject_cast<const QSpinBox *>(feld);
    if (feld != m_letztesFeld || !tippfeld)
        m_tippZug = m_stapel.NeuerZug();
    // m_letztesFeld is cleared by AuswahlSetzen and Uebernehmen, so typing after a change of
    // selection starts a fresh step.
    m_letztesFeld = feld;
    const Eigen e(m_eigen); // the fields are not loaded again under the author's caret
    ObjektAendern(m_stapel, index, neu, m_tippZug);
    // The preview is requested through the single-shot timer, so fast typing rebuilds the view at
    // most once per interval.
    if (AutoVorschauCheck->isChecked())
        vorschauAnfordern();
}

} // namespace kalumo
