// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <optional>
#include <string_view>

#include "app/qt_text.h"
#include "text/toolkit.h"

namespace poteri::app {

namespace {

// Answers the toolkit's texts that the catalogue holds. Installed after Qt's
// own translations, it is asked first.
class CatalogueTranslator : public QTranslator {
 public:
  using QTranslator::QTranslator;

  QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                    int /*n*/) const override {
    if (!context || !sourceText)
      return {};
    const std::optional<std::string_view> text =
        text::ToolkitText(context, sourceText, text::kWindowLanguage);
    return text ? ToQString(*text) : QString();
  }

  bool isEmpty() const override { return false; }
};

}  // namespace

bool InstallRussianQtTexts(QCoreApplication& app) {
  // The file dialogs name file types in the default locale's language.
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  auto* translator = new QTranslator(&app);
  const bool found =
      translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  if (found)
    QCoreApplication::installTranslator(translator);
  else
    delete translator;
  QCoreApplication::installTranslator(new CatalogueTranslator(&app));
  return found;
}

}  // namespace poteri::app
