#pragma once
// The font choice of the program's font dialogs: "&Schriftart:" with the
// installed fonts and a framed preview under it, in the first two rows of a
// grid that the dialog goes on filling.

#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

namespace kalumo {

struct Schriftwahl
{
    QComboBox *Liste = nullptr;
    QLabel *Vorschau = nullptr;
    QGridLayout *Raster = nullptr;
};

// spalten: how many grid columns the list and the preview span
inline Schriftwahl SchriftwahlBauen(QWidget *gruppe, int spalten)
{
    constexpr int kSichtbareZeilen = 20;
    Schriftwahl w;
    w.Liste = new QComboBox(gruppe);
    w.Liste->setObjectName(QStringLiteral("SchriftartCombo"));
    w.Liste->setEditable(false);
    w.Liste->setMaxVisibleItems(kSichtbareZeilen);
    w.Liste->addItems(QFontDatabase::families()); // filled once: the fonts installed now
    auto *beschriftung = new QLabel(QStringLiteral("&Schriftart:"), gruppe);
    beschriftung->setBuddy(w.Liste);
    w.Vorschau = new QLabel(gruppe);
    w.Vorschau->setObjectName(QStringLiteral("VorschauPan"));
    w.Vorschau->setFrameShape(QFrame::StyledPanel);
    w.Vorschau->setAlignment(Qt::AlignCenter);
    w.Vorschau->setMinimumSize(320, 60);
    w.Raster = new QGridLayout(gruppe);
    w.Raster->addWidget(beschriftung, 0, 0);
    w.Raster->addWidget(w.Liste, 0, 1, 1, spalten);
    w.Raster->addWidget(new QLabel(QStringLiteral("Vorschau:"), gruppe), 1, 0, Qt::AlignTop);
    w.Raster->addWidget(w.Vorschau, 1, 1, 1, spalten);
    return w;
}

// Selects a font by name (case does not matter). A font this system lacks
// (stored on another computer) joins the list in its place, so the field
// shows the name the setting holds instead of staying empty.
inline void SchriftWaehlen(QComboBox *liste, const QString &schrift)
{
    const QString name = schrift.trimmed();
    int i = liste->findText(name, Qt::MatchFixedString);
    if (i < 0 && !name.isEmpty()) {
        i = 0;
        while (i < liste->count() && liste->itemText(i).compare(name, Qt::CaseInsensitive) < 0)
            ++i;
        liste->insertItem(i, name);
    }
    liste->setCurrentIndex(i);
}

} // namespace kalumo
