#pragma once

namespace zanto {

// Qt's own texts in Japanese: the edit menu of a text box, the standard buttons of message and
// file boxes, Qt's messages of a failed save. Loads Qt's Japanese translation (Debian's
// qt6-translations-l10n) into the application, whatever language the desktop is set to, since
// every text the student reads is Japanese. Called once by every program, after its
// QApplication is made. Returns false when the translation is not installed; Qt's texts then
// stay in English and nothing else changes.
bool useJapaneseQtTexts();

} // namespace zanto
