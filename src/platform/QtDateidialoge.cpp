#include "platform/QtDateidialoge.h"

#include "platform/QtMeldungen.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace kalumo {

namespace {

// The name column wants no more than this for a usual file name, and never gets less.
constexpr int kNamensspalteHoechstens = 420;
constexpr int kNamensspalteMindestens = 160;
// The dialog never takes more of the screen's width than this.
constexpr double kBildschirmanteil = 0.9;

// Widens the columns of the detail list to what they hold (the date column
// a German date and time, the type, the size) and the dialog to the columns,
// within the screen; the name column takes the rest. Runs when the dialog
// shows and whenever a folder's entries have arrived.
void SpaltenAnpassen(QFileDialog &dlg)
{
    auto *liste = dlg.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!liste || !liste->model())
        return;
    QHeaderView *kopf = liste->header();
    // the view's measure of a column (the tree view hides it from others)
    const QAbstractItemView *ansicht = liste;
    int andere = 0;
    for (int i = 1; i < kopf->count(); ++i)
        if (!kopf->isSectionHidden(i)) {
            kopf->resizeSection(i, std::max(ansicht->sizeHintForColumn(i), kopf->sectionSizeHint(i)));
            andere += kopf->sectionSize(i);
        }
    const int namen = std::clamp(ansicht->sizeHintForColumn(0), kNamensspalteMindestens, kNamensspalteHoechstens);
    const int rand = dlg.width() - liste->viewport()->width();
    int breite = std::max(dlg.width(), rand + namen + andere);
    if (const QScreen *schirm = dlg.screen())
        breite = std::min(breite, std::max(dlg.width(), int(schirm->availableGeometry().width() * kBildschirmanteil)));
    if (breite != dlg.width())
        dlg.resize(breite, dlg.height());
    kopf->resizeSection(0, std::max(kNamensspalteMindestens, breite - rand - andere));
}

// A file dialog of the program: the detail list, its columns shown in full.
void Einrichten(QFileDialog &dlg)
{
    dlg.setViewMode(QFileDialog::Detail);
    QTimer::singleShot(0, &dlg, [&dlg] { SpaltenAnpassen(dlg); });
    if (auto *liste = dlg.findChild<QTreeView *>(QStringLiteral("treeView")))
        if (auto *modell = qobject_cast<QFileSystemModel *>(liste->model()))
            QObject::connect(modell, &QFileSystemModel::directoryLoaded, &dlg, [&dlg] { SpaltenAnpassen(dlg); });
}

} // namespace

QString QtDateidialoge::Oeffnen(const QString &titel, const QString &ordner, const QString &filter)
{
    QFileDialog dlg(DialogEltern(m_eltern), titel, ordner, filter);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    Einrichten(dlg);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().first();
}

QString QtDateidialoge::Speichern(const QString &titel, const QString &ordner, const QString &filter,
                                  const QString &vorschlag, const QString &standardEndung)
{
    QFileDialog dlg(DialogEltern(m_eltern), titel, ordner, filter);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(standardEndung);
    Einrichten(dlg);
    if (!vorschlag.isEmpty())
        dlg.selectFile(vorschlag);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().first();
}

QString QtDateidialoge::SpeichernMitFilter(const QString &titel, const QString &ordner, const QString &filter,
                                          const QString &vorschlag, const QString &standardEndung, QString *filterWahl)
{
    QFileDialog dlg(DialogEltern(m_eltern), titel, ordner, filter);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(standardEndung);
    Einrichten(dlg);
    if (!vorschlag.isEmpty())
        dlg.selectFile(vorschlag);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    if (filterWahl)
        *filterWahl = dlg.selectedNameFilter();
    return dlg.selectedFiles().first();
}

QString QtDateidialoge::Ordner(const QString &titel, const QString &ordner)
{
    QFileDialog dlg(DialogEltern(m_eltern), titel, ordner);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly, true);
    Einrichten(dlg);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty() || dlg.selectedFiles().first().isEmpty())
        return {};
    return QDir::cleanPath(dlg.selectedFiles().first()) + QLatin1Char('/');
}

QString QtDateidialoge::OeffnenMitVorwahl(const QString &titel, const QString &ordner, const QString &filter,
                                         const QString &vorwahl, const QString &standardEndung)
{
    QFileDialog dlg(DialogEltern(m_eltern), titel, ordner, filter);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.selectNameFilter(vorwahl);
    dlg.setDefaultSuffix(standardEndung);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().first();
}

} // namespace kalumo
