#pragma once

class QTranslator;

namespace zanto {

// Makes the plain libraries' translate() answer from Qt's catalogue: from `translator` when
// given (a program without a QCoreApplication, such as zanto-cli), else from the translators
// installed into the application.
void useCatalogueForPlainTexts(const QTranslator *translator = nullptr);

} // namespace zanto
