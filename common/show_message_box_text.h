#pragma once
// Message box with text and caption that returns the pressed button's id
// (1 Ok, 2 Cancel, 6 Yes, 7 No). The texts were 8-bit strings once; here they
// are QString, which holds every character those held.

#include <QString>

int ShowMessageBoxText(const QString& text, const QString& caption, int flags);
