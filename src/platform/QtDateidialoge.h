/*
 * QtDateidialoge answers Dateidialoge with modal QFileDialog dialogs. Each dialog is parented
 * through DialogEltern(m_eltern). Every method returns the first chosen path, or an empty string
 * when the user cancels.
 */
#pragma once
// The dialogs the user sees.

#include "platform/Dateidialoge.h"

class QWidget;

namespace kalumo {

class QtDateidialoge : public Dateidialoge
{
public:
    // The pointer is only stored, never deleted here; null is allowed.
    explicit QtDateidialoge(QWidget *eltern = nullptr) : m_eltern(eltern) {}
    QString Oeffnen(const QString &titel, const QString &ordner, const QString &filter) override;
    QString Speichern(const QString &titel, const QString &ordner, const QString &filter, const QString &vorschlag,
                      const QString &standardEndung) override;
    // The chosen folder comes back cleaned and ending in '/'.
    QString Ordner(const QString &titel, const QString &ordner) override;
    QString OeffnenMitVorwahl(const QString &titel, const QString &ordner, const QString &filter,
                              const QString &vorwahl, const QString &standardEndung) override;
    // filterWahl may be null; it is written only when a file was accepted.
    QString SpeichernMitFilter(const QString &titel, const QString &ordner, const QString &filter,
                               const QString &vorschlag, const QString &standardEndung, QString *filterWahl) override;

private:
    QWidget *m_eltern;
};

} // namespace kalumo
