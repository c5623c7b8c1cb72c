/*
 * Switches the texts of a widget tree while it runs: an owner object under root's provider scope
 * takes the new localizations, the scope provides them, and a LanguageChange event announces them.
 * applyLocale resolves the locale to a supported one before loading, because the lookup throws for
 * other languages.
 */
#include "l10n/localizations_scope.h"

#include "core/bloc/provider.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"
#include "l10n/lookup_app_localizations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace vorna {

namespace {

// Owns the localizations a scope provides; a child of the scope, so both go together.
class LocalizationsOwner final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    std::unique_ptr<AppLocalizations> localizations;
};

}  // namespace

void applyLocalizations(QWidget *root, std::unique_ptr<AppLocalizations> localizations)
{
    Q_ASSERT(root && localizations);
    ProviderScope &scope = ProviderScope::of(root);
    auto *owner = scope.findChild<LocalizationsOwner *>(QString(), Qt::FindDirectChildrenOnly);
    if (!owner)
        owner = new LocalizationsOwner(&scope);
    // Holds the old localizations until the function returns: the scope still points at them until
    // provide() replaces the pointer.
    const std::unique_ptr<AppLocalizations> previous = std::move(owner->localizations);
    owner->localizations = std::move(localizations);
    scope.provide(owner->localizations.get());

    // Comes after provide(), since setLocale sends LocaleChange events of its own, whose handlers
    // may already read texts.
    root->setLocale(QLocale(owner->localizations->localeName()));
    // A widget passes LanguageChange on to all its children.
    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(root, &languageChange);
}

void applyLocale(QWidget *root, const QLocale &locale)
{
    applyLocalizations(root,
                       AppLocalizationsDelegate::instance().load(resolveSupportedLocale(locale)));
}

}  // namespace vorna

#include "localizations_scope.moc"
