/*
 * Builds the upload dialog and the helpers it shares. KategorienbaumFuellen and GewaehlteKategorie
 * turn a TauschKategorienBaum into tree items keyed by id and back; auswahlListe, gewaehlteNummern
 * and nummernWaehlen map the class level and school type lists to comma-joined numbers and back.
 * Fuellen sets the mode and loads a document's values, Angaben reads them back, and okKlick checks
 * them with AngabenFehlen before accepting. In upload mode OK is enabled only while all three
 * confirmations are checked; in change mode the confirmation group is hidden and OK stays enabled.
 */
#include "exchange/TTauschboerseHochladenForm.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <unordered_map>

namespace kalumo {

inline constexpr int kTitelHoechstens = 255;
inline constexpr int kBeschreibungHoechstens = 4096;
// Item data role holding the category id; KategorienbaumFuellen writes it and GewaehlteKategorie
// reads it.
inline constexpr int kKategorieRolle = Qt::UserRole;

void KategorienbaumFuellen(QTreeWidget *baum, const TauschKategorienBaum &kategorien, int auswahl)
{
    baum->clear();
    std::unordered_map<int, QTreeWidgetItem *> eintraege;
    QTreeWidgetItem *gewaehlt = nullptr;
    // A category whose parent id has no item yet becomes a top-level item, so nesting holds only
    // when Reihenfolge lists parents before their children.
    for (int i : kategorien.Reihenfolge()) {
        const TTauschboerseKategObj &k = kategorien.Knoten(i);
        const auto ober = eintraege.find(k.Ober);
        auto *e = ober != eintraege.end() ? new QTreeWidgetItem(ober->second) : new QTreeWidgetItem(baum);
        e->setText(0, k.Text);
        e->setData(0, kKategorieRolle, k.Id);
        // With a duplicate id the later item replaces the map entry, so children listed after it
        // attach to that item.
        eintraege[k.Id] = e;
        if (k.Id == auswahl)
            gewaehlt = e;
    }
    baum->expandAll();
    // When auswahl matches no category nothing is selected, since clear removed the old current
    // item.
    if (gewaehlt) {
        baum->setCurrentItem(gewaehlt);
        baum->scrollToItem(gewaehlt);
    }
}

int GewaehlteKategorie(const QTreeWidget *baum)
{
    const QTreeWidgetItem *e = baum->currentItem();
    // Returns -1 when there is no current item or when it has been deselected, e.g. by Ctrl-click;
    // otherwise its stored id.
    return e && e->isSelected() ? e->data(0, kKategorieRolle).toInt() : -1;
}

namespace {

QListWidget *auswahlListe(QWidget *eltern, const char *name, const std::vector<TauschAuswahlEintrag> &eintraege)
{
    auto *l = new QListWidget(eltern);
    l->setObjectName(QString::fromLatin1(name));
    // ExtendedSelection lets Ctrl and Shift select several entries, which gewaehlteNummern joins.
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const TauschAuswahlEintrag &e : eintraege) {
        auto *z = new QListWidgetItem(e.Name, l);
        z->setData(Qt::UserRole, e.Nummer);
    }
    return l;
}

QString gewaehlteNummern(const QListWidget *l)
{
    // Numbers are collected in list order; selected entries with numbers 5 and 7 give "5,7", no
    // selection gives an empty string.
    QStringList n;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->isSelected())
            n << QString::number(l->item(i)->data(Qt::UserRole).toInt());
    return n.join(QLatin1Char(','));
}

void nummernWaehlen(QListWidget *l, const QString &kommaliste)
{
    // The list is prepared once with MitKommaRand and each entry's number is tested with
    // NummerInListe against it; entries not found are deselected, so earlier selections do not
    // survive.
    const QString rand = MitKommaRand(kommaliste);
    for (int i = 0; i < l->count(); ++i)
        l->item(i)->setSelected(NummerInListe(rand, l->item(i)->data(Qt::UserRole).toInt()));
}

QLabel *beschriftung(const char *text, QWidget *buddy, QWidget *eltern)
{
    auto *l = new QLabel(QString::fromUtf8(text), eltern);
    // The buddy makes the label's & mnemonic move focus to the widget.
    l->setBuddy(buddy);
    // (lists and trees take no name from their label: they get it here)
    if (qobject_cast<QAbstractItemView *>(buddy))
        buddy->setAccessibleName(l->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed());
    return l;
}

// A click on the label toggles its check box.
class Umschalter : public QObject
{
public:
    Umschalter(QCheckBox *c, QObject *eltern) : QObject(eltern), m_c(c) {}
    // Toggles on button release, not press; returning false lets the label still handle the event.
    // The toggle emits toggled, so freigeben runs as after a click on the box.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease)
            m_c->toggle();
        return false;
    }

private:
    QCheckBox *m_c;
};

// A check box whose long text wraps: the box, and a label beside it (the
// box keeps the text as its accessible name).
QHBoxLayout *umbrechendeWahl(QCheckBox *c, const char *text, QWidget *eltern)
{
    const QString t = QString::fromUtf8(text);
    c->setAccessibleName(t);
    c->setToolTip(t);
    auto *l = new QLabel(t, eltern);
    l->setWordWrap(true);
    // The filter is parented to the label and is deleted with it.
    l->installEventFilter(new Umschalter(c, l));
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(c, 0, Qt::AlignTop);
    zeile->addWidget(l, 1);
    return zeile;
}

} // namespace

TTauschboerseHochladenForm::TTauschboerseHochladenForm(Meldungen &meldungen, QWidget *parent)
    : QDialog(parent), m_meldungen(meldungen)
{
    setObjectName(QStringLiteral("TauschboerseHochladenForm"));
    m_titel = new QLineEdit(this);
    m_titel->setObjectName(QStringLiteral("TitelEdit"));
    m_titel->setMaxLength(kTitelHoechstens);
    m_autor = new QLineEdit(this);
    m_autor->setObjectName(QStringLiteral("AutorEdit"));
    m_autor->setMaxLength(kTitelHoechstens);
    m_baum = new QTreeWidget(this);
    m_baum->setObjectName(QStringLiteral("KategTree"));
    m_baum->setHeaderHidden(true);
    m_baum->setMinimumHeight(150);
    m_neu = new QPushButton(QStringLiteral("Neue Kategorie erstellen..."), this);
    m_neu->setObjectName(QStringLiteral("NeueKategBtn"));
    // With NeueKategorie unset the button does nothing.
    connect(m_neu, &QPushButton::clicked, this, [this] {
        if (NeueKategorie)
            NeueKategorie();
    });
    m_klassen = auswahlListe(this, "KlasseList", Klassenstufen());
    m_schularten = auswahlListe(this, "SchulartList", Schularten());
    m_beschreibung = new QPlainTextEdit(this);
    m_beschreibung->setObjectName(QStringLiteral("BeschreibungMemo"));
    m_beschreibung->setMinimumHeight(80);
    connect(m_beschreibung, &QPlainTextEdit::textChanged, this, [this] {
        // at most 4096 characters, as the server takes them
        const QString t = m_beschreibung->toPlainText();
        // Pasting 4100 characters keeps the first 4096. setPlainText raises textChanged again, but
        // then the size is at the limit and nothing repeats; the cursor is moved to the end
        // because setPlainText resets it.
        if (t.size() > kBeschreibungHoechstens) {
            m_beschreibung->setPlainText(t.left(kBeschreibungHoechstens));
            m_beschreibung->moveCursor(QTextCursor::End);
        }
    });

    auto *vorschauGruppe = new QGroupBox(QStringLiteral(" Vorschaubild (automatisch erzeugt) "), this);
    m_vorschau = new QLabel(vorschauGruppe);
    m_vorschau->setObjectName(QStringLiteral("VorschauImg"));
    // Fixed size, which Fuellen uses as the target when scaling the preview image.
    m_vorschau->setFixedSize(320, 240);
    m_vorschau->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(vorschauGruppe))->addWidget(m_vorschau);

    auto *hinweis = new QGroupBox(QStringLiteral(" Bitte beachten "), this);
    hinweis->setObjectName(QStringLiteral("BeachtenGruppe"));
    m_hinweis = hinweis;
    auto *hinweisText = new QLabel(
        QStringLiteral("Laden Sie nur Dokumente hoch, deren Texte und Bilder Sie selbst erstellt haben oder "
                       "weitergeben dürfen. Das Dokument ist danach für alle Nutzer der Tauschbörse sichtbar."),
        hinweis);
    hinweisText->setWordWrap(true);
    m_rechte = new QCheckBox(hinweis);
    m_frei = new QCheckBox(hinweis);
    // Unlike the other two boxes, this one carries its text itself, so it needs no wrapping label.
    m_agb = new QCheckBox(QStringLiteral("AGB gelesen und akzeptiert."), hinweis);
    m_rechte->setObjectName(QStringLiteral("RechteCheck"));
    m_frei->setObjectName(QStringLiteral("FreistellungCheck"));
    m_agb->setObjectName(QStringLiteral("AGBCheck"));
    m_agbLink = new QLabel(QStringLiteral("<a href=\"agb\">Link zu den AGB</a>"), hinweis);
    m_agbLink->setObjectName(QStringLiteral("AGBLink"));
    connect(m_agbLink, &QLabel::linkActivated, this, [this] {
        if (AgbOeffnen)
            AgbOeffnen();
    });
    auto *hinweisLayout = new QVBoxLayout(hinweis);
    hinweisLayout->addWidget(hinweisText);
    hinweisLayout->addLayout(umbrechendeWahl(m_rechte, "Hiermit versichert der Hochladende des Dokuments, dass er "
                                             "über alle Rechte an dem hochzuladenden Material verfügt und keine Rechte "
                                             "Dritter verletzt.", hinweis));
    hinweisLayout->addLayout(umbrechendeWahl(m_frei, "Der Hochladende stellt mit dieser Versicherung den Betreiber der "
                                             "Tauschbörse von allen Ansprüchen Dritter frei.", hinweis));
    hinweisLayout->addWidget(m_agb);
    // Each toggle recomputes whether OK is enabled.
    for (QCheckBox *c : {m_rechte, m_frei, m_agb})
        connect(c, &QCheckBox::toggled, this, &TTauschboerseHochladenForm::freigeben);
    hinweisLayout->addWidget(m_agbLink);

    m_ok = new QPushButton(QStringLiteral("Dokument hochladen"), this);
    m_ok->setObjectName(QStringLiteral("HochladenBtn"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &TTauschboerseHochladenForm::okKlick);
    auto *abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);

    auto *links = new QVBoxLayout;
    links->addWidget(beschriftung("1.) &Titel des Dokuments eingeben (oblig.):", m_titel, this));
    links->addWidget(m_titel);
    links->addWidget(beschriftung("2.) &Autorenname eingeben (optional):", m_autor, this));
    links->addWidget(m_autor);
    links->addWidget(beschriftung("3.) &Fach / Kategorie wählen (oblig.):", m_baum, this));
    links->addWidget(m_baum, 2);
    links->addWidget(m_neu, 0, Qt::AlignLeft);
    auto *listen = new QGridLayout;
    listen->addWidget(beschriftung("4.) &Klassenstufe (oblig.):", m_klassen, this), 0, 0);
    listen->addWidget(beschriftung("5.) &Schulart (oblig.):", m_schularten, this), 0, 1);
    listen->addWidget(m_klassen, 1, 0);
    listen->addWidget(m_schularten, 1, 1);
    links->addLayout(listen, 2);
    links->addWidget(new QLabel(QStringLiteral("Klassenstufe / Schulart: Mehrfachauswahl mittels Strg-Taste"), this));
    links->addWidget(beschriftung("6.) &Beschreibung eingeben (optional):", m_beschreibung, this));
    links->addWidget(m_beschreibung, 1);

    auto *rechts = new QVBoxLayout;
    rechts->addWidget(vorschauGruppe);
    rechts->addWidget(hinweis, 1);
    rechts->addStretch(0);   // takes the room of the confirmations in change mode
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(m_ok);
    knoepfe->addWidget(abbrechen);
    rechts->addLayout(knoepfe);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(links, 1);
    layout->addLayout(rechts);
    // Fixed widths keep the right column steady while the left column takes the extra width.
    hinweis->setFixedWidth(360);
    vorschauGruppe->setFixedWidth(360);
    resize(820, 680);
}

void TTauschboerseHochladenForm::BaumSetzen(const TauschKategorienBaum &baum, int auswahl)
{
    m_kategorien = baum;
    // GewaehlteKategorie reads the old selection before the tree is cleared. After adding category
    // 12, BaumSetzen(baum, 12) selects it; with an id not in the new tree the previously chosen
    // category is selected again if it still exists, otherwise nothing is selected.
    KategorienbaumFuellen(m_baum, baum, baum.Suchen(auswahl) ? auswahl : GewaehlteKategorie(m_baum));
}

void TTauschboerseHochladenForm::Fuellen(const TauschKategorienBaum &baum, const QImage &vorschau, bool aendern,
                                         const TauschDokAngaben &werte, bool agbLink)
{
    setWindowTitle(aendern ? QStringLiteral("Angaben zum Dokument ändern")
                           : QStringLiteral("Dokument zur Internet-Tauschbörse hochladen"));
    m_ok->setText(aendern ? QStringLiteral("Angaben speichern") : QStringLiteral("Dokument hochladen"));
    // The id is kept so Angaben returns it unchanged, which change mode needs to name the
    // document.
    m_id = werte.Id;
    m_aendern = aendern;
    m_kategorien = baum;
    m_titel->setText(werte.Titel);
    m_autor->setText(werte.Autor);
    m_beschreibung->setPlainText(werte.Beschreibung);
    KategorienbaumFuellen(m_baum, baum, werte.Kategorie);
    nummernWaehlen(m_klassen, werte.Klassen);
    nummernWaehlen(m_schularten, werte.Schularten);
    // A null image clears the label; otherwise the image is scaled to fit 320×240 with its aspect
    // ratio kept.
    m_vorschau->setPixmap(vorschau.isNull() ? QPixmap()
                                            : QPixmap::fromImage(vorschau.scaled(m_vorschau->size(), Qt::KeepAspectRatio,
                                                                                 Qt::SmoothTransformation)));
    m_agbLink->setVisible(agbLink);
    // the confirmations belong to an upload; changing the details of one's own document needs none
    m_hinweis->setVisible(!aendern);
    // Confirmations start unchecked on every run. Unchecking an unchecked box emits no toggled, so
    // freigeben is called explicitly to set OK's state for the new mode.
    for (QCheckBox *c : {m_rechte, m_frei, m_agb})
        c->setChecked(false);
    freigeben();
    m_titel->setFocus();
}

bool TTauschboerseHochladenForm::Ausfuehren(const TauschKategorienBaum &baum, const QImage &vorschau, bool aendern,
                                            const TauschDokAngaben &werte, bool agbLink)
{
    Fuellen(baum, vorschau, aendern, werte, agbLink);
    return exec() == QDialog::Accepted;
}

TauschDokAngaben TTauschboerseHochladenForm::Angaben() const
{
    TauschDokAngaben a;
    a.Id = m_id;
    // Title and author are trimmed and the description is not, so a title of only spaces counts as
    // empty for AngabenFehlen.
    a.Titel = m_titel->text().trimmed();
    a.Autor = m_autor->text().trimmed();
    a.Beschreibung = m_beschreibung->toPlainText();
    a.Kategorie = GewaehlteKategorie(m_baum);
    a.Klassen = gewaehlteNummern(m_klassen);
    a.Schularten = gewaehlteNummern(m_schularten);
    return a;
}

void TTauschboerseHochladenForm::freigeben()
{
    // Upload mode with two of three boxes checked gives a disabled button; change mode always
    // gives an enabled one.
    m_ok->setEnabled(m_aendern || (m_rechte->isChecked() && m_frei->isChecked() && m_agb->isChecked()));
}

void TTauschboerseHochladenForm::okKlick()
{
    if (!m_ok->isEnabled())
        return;
    // Each missing item from AngabenFehlen becomes one line of the notice, and the dialog stays
    // open for correction.
    if (const QStringList f = AngabenFehlen(Angaben()); !f.isEmpty()) {
        m_meldungen.Information(f.join(QLatin1Char('\n')));
        return;
    }
    accept();
}

} // namespace kalumo
