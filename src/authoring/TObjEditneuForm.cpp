// The object editor's window: its life, the selection, the preview and the
// two window sizes. The property table, the panels and the commands live in
// TObjEditneuFelder.cpp, TObjEditneuPanels.cpp and TObjEditneuBefehle.cpp.

#include "authoring/TObjEditneuForm.h"

#include "authoring/Editorfelder.h"
#include "authoring/TObjEditneuIntern.h"
#include "learnview/Lernansicht.h"
#include "platform/QtBildschirm.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace kalumo {

using namespace objedit;

TObjEditneuForm::TObjEditneuForm(Bearbeitungsstapel &stapel, Lernansicht &ansicht, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_stapel(stapel), m_ansicht(ansicht)
{
    setObjectName(QStringLiteral("ObjEditneuForm"));
    setWindowTitle(QStringLiteral("Beschriftungs- und Bildobjekte bearbeiten"));
    m_vorschauTimer = new QTimer(this);
    m_vorschauTimer->setSingleShot(true);
    m_vorschauTimer->setInterval(16); // at most once per frame while the author types
    connect(m_vorschauTimer, &QTimer::timeout, this, &TObjEditneuForm::vorschauJetzt);
    befehleBauen();
    bauen();
    FelderLaden();
    groesseSetzen();
}

TObjEditneuForm::~TObjEditneuForm() = default;

void TObjEditneuForm::GalerieSetzen(std::function<void()> galerie)
{
    m_galerie = std::move(galerie);
    GalerieBtn->setEnabled(bool(m_galerie) && m_art >= 0);
}

// ---- selection and loading ----

int TObjEditneuForm::Auswahl() const
{
    const int i = m_ansicht.AusgewaehltesObjekt;
    return i >= 0 && i < int(m_ansicht.Dok().Objekte.size()) ? i : -1;
}

void TObjEditneuForm::AuswahlSetzen(int index)
{
    Uebernehmen();
    if (index < 0 || index >= int(m_ansicht.Dok().Objekte.size()))
        index = -1;
    m_ansicht.AusgewaehltesObjekt = index;
    m_letztesFeld = nullptr;
    FelderLaden();
    emit AuswahlGewechselt(index);
}

void TObjEditneuForm::farbknopfZeigen(QPushButton *knopf, Farbwert farbe)
{
    knopf->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(AlsFarbe(farbe).name()));
}

void TObjEditneuForm::stapelGeaendert()
{
    befehleFreigeben();
    if (m_laden || m_eigen > 0 || (Ziehen && Ziehen()))
        return;
    FelderLaden();
    vorschauAnfordern();
}


void TObjEditneuForm::Uebernehmen()
{
    m_letztesFeld = nullptr;
    if (m_vorschauTimer->isActive()) {
        m_vorschauTimer->stop();
        vorschauJetzt();
    }
}

void TObjEditneuForm::vorschauAnfordern()
{
    if (!m_vorschauTimer->isActive())
        m_vorschauTimer->start();
}

bool TObjEditneuForm::VorschauAnsteht() const
{
    return m_vorschauTimer->isActive();
}

void TObjEditneuForm::vorschauJetzt()
{
    ++m_vorschauzahl;
    m_ansicht.RebuildView();
    if (Neuzeichnen)
        Neuzeichnen();
}

void TObjEditneuForm::Vorschau()
{
    m_vorschauTimer->stop();
    vorschauJetzt();
}

QSize TObjEditneuForm::noetigeGroesse() const
{
    // never smaller than the controls of the kind shown need (a wider system
    // font, the sound panel): both sizes from the same need, so the large
    // size is never narrower than the small one
    layout()->activate();
    return (m_gross ? kEditorGross : kEditorKlein).expandedTo(layout()->minimumSize());
}

void TObjEditneuForm::groesseSetzen()
{
    const QSize s = noetigeGroesse();
    setMinimumSize(s);
    resize(s);
}

void TObjEditneuForm::mindestensNoetig()
{
    const QSize s = noetigeGroesse();
    setMinimumSize(s);
    if (width() < s.width() || height() < s.height())
        resize(size().expandedTo(s));
    if (isVisible())
        AufDenBildschirm(*this);
}

void TObjEditneuForm::GroesseUmschalten()
{
    m_gross = !m_gross;
    groesseSetzen();
    SizeBtn->setText(m_gross ? QStringLiteral(">") : QStringLiteral("<"));
    // the window stays on the screen, its buttons too
    if (isVisible())
        AufDenBildschirm(*this);
}

// ---- events ----

void TObjEditneuForm::closeEvent(QCloseEvent *e)
{
    Uebernehmen();
    QWidget::closeEvent(e);
    if (Geschlossen)
        Geschlossen();
}

void TObjEditneuForm::keyPressEvent(QKeyEvent *e)
{
    QWidget::keyPressEvent(e);
}

void TObjEditneuForm::contextMenuEvent(QContextMenuEvent *e)
{
    m_popup->popup(e->globalPos());
}

} // namespace kalumo