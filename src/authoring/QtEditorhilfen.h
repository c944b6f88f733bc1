#pragma once
// The question editors use the same small pieces as the text editors: colour
// buttons that show their colour, the document's colour values (0x00BBGGRR)
// as Qt colours, and the discard question of closing without "OK".

#include "authoring/TTextfeldhilfen.h"
#include "platform/Meldungen.h"

#include <QColor>
#include <QIcon>
#include <QPushButton>
