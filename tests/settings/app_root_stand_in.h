#pragma once

// What the root widget will provide to every page, built here the way it will build it:
// the three process-wide holders, the media wrapper, the live theme and palette, the
// language on every window, and the navigator with the routes of these pages and a plain
// page to open them from.
#include "features/accessibility/accessibility_routes.h"
#include "features/accessibility/presentation/accessibility_cubit.h"
#include "features/accessibility/presentation/accessibility_media_query.h"
#include "features/appearance/appearance_routes.h"
#include "features/appearance/presentation/appearance_cubit.h"
#include "features/appearance/presentation/theme_follower.h"
#include "features/language/language_routes.h"
#include "features/language/presentation/language_cubit.h"
#include "features/language/presentation/language_follower.h"

#include "core/bloc/provider.h"
#include "core/frame/active_palette.h"
#include "core/navigation/route_table.h"
#include "core/navigation/vorna_navigator.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_animator.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVBoxLayout>

#include <memory>

namespace vorna::test {

// A page below the settings pages: a text that it reads again on a language change.
class ProbePage final : public QWidget
{
public:
    explicit ProbePage(QWidget *parent)
        : QWidget(parent)
        , text(new KitText({.text = l10n::logout(parent)}, this))
    {
        (new QVBoxLayout(this))->addWidget(text);
    }

    KitText *text;

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            text->setText(l10n::logout(this));
        QWidget::changeEvent(event);
    }
};

class AppRootStandIn final
{
public:
    // device: the device's own media settings; animations off by default, so that theme
    // changes apply at once.
    explicit AppRootStandIn(MediaSettings device = {.disableAnimations = true},
                            bool deviceReducesMotion = false)
        : language(makeLanguageCubit())
        , animator(AppTheme::themeForLight(appearance.state().paletteKey))
        , media(&window, accessibility, device, deviceReducesMotion)
        , themeFollower(
              appearance, [this] { return media.settings(); }, animator, palette)
    {
        QObject::connect(&media, &AccessibilityMediaQuery::changed, &themeFollower,
                         &ThemeFollower::follow);
        ProviderScope &scope = ProviderScope::of(&window);
        scope.provide(language.get());
        scope.provide(&appearance);
        scope.provide(&accessibility);
        scope.provide(&palette);
        provideTheme(&window, animator);
        languageFollower = std::make_unique<LanguageFollower>(*language);
        languageFollower->applyTo(&window);

        addLanguageRoutes(routes);
        addAppearanceRoutes(routes);
        addAccessibilityRoutes(routes);
        routes.add(QStringLiteral("/ProbePage"),
                   [](const RouteState &, QWidget *parent) { return new ProbePage(parent); });
        navigator = new VornaNavigator(routes, &window);
        (new QVBoxLayout(&window))->setContentsMargins(0, 0, 0, 0);
        window.layout()->addWidget(navigator);
        window.resize(420, 860);
    }

    // The pages go before the holders they listen to.
    ~AppRootStandIn() { delete navigator; }

    // Opens the probe page, then location above it, and shows the window.
    void open(const QString &location, std::any extra = {})
    {
        navigator->go(QStringLiteral("/ProbePage"));
        m_pushes.push_back(navigator->push(location, std::move(extra)));
        window.show();
        settle();
    }
    ProbePage *probe() const
    {
        for (QObject *child : navigator->children()) {
            if (auto *page = dynamic_cast<ProbePage *>(child))
                return page;
        }
        return nullptr;
    }
    static void settle()
    {
        for (int turn = 0; turn < 10; ++turn)
            QCoreApplication::processEvents();
    }

    QWidget window;
    std::unique_ptr<LanguageCubit> language;
    AppearanceCubit appearance;
    AccessibilityCubit accessibility;
    ActivePalette palette;
    ThemeAnimator animator;
    AccessibilityMediaQuery media;
    ThemeFollower themeFollower;
    std::unique_ptr<LanguageFollower> languageFollower;
    RouteTable routes;
    VornaNavigator *navigator = nullptr;

private:
    std::vector<QCoro::Task<std::any>> m_pushes;
};

}  // namespace vorna::test
