/*
 * Ties the application's look and language to the cubits found in the root widget's scope.
 * Appearance and accessibility feed a theme follower that drives one shared animator, which is
 * then provided to the widgets under the root. Language goes two ways, through a follower applied
 * to the root and through a subscription that sets the date formats.
 */
#include "root_looks.h"

#include "features/accessibility/presentation/accessibility_cubit.h"
#include "features/accessibility/presentation/accessibility_media_query.h"
#include "features/appearance/presentation/appearance_cubit.h"
#include "features/appearance/presentation/theme_follower.h"
#include "features/language/presentation/language_cubit.h"
#include "features/language/presentation/language_follower.h"

#include "core/bloc/provider.h"
#include "core/frame/active_palette.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_animator.h"
#include "core/utils/date_utils.h"

namespace vorna {

namespace {

// Dates have two locales here: "ne" keeps its own and any other code falls back to "en".
void followDateLocale(const LanguageState &state)
{
    setDateFormattingLocale(state.languageCode == QLatin1String("ne") ? QStringLiteral("ne")
                                                                      : QStringLiteral("en"));
}

}  // namespace

RootLooks::RootLooks(QWidget *root, ActivePalette &palette)
    : m_root(root)
{
    auto &appearance = read<AppearanceCubit>(root);
    auto &accessibility = read<AccessibilityCubit>(root);
    auto &language = read<LanguageCubit>(root);
    m_animator =
        std::make_unique<ThemeAnimator>(AppTheme::themeForLight(appearance.state().paletteKey));
    m_media = std::make_unique<AccessibilityMediaQuery>(root, accessibility);
    // The lambda reads m_media at each call, so m_media must be built first and outlive the
    // follower; the member order in the class destroys the follower before it.
    m_themeFollower = std::make_unique<ThemeFollower>(
        appearance, [this] { return m_media->settings(); }, *m_animator, palette);
    QObject::connect(m_media.get(), &AccessibilityMediaQuery::changed, m_themeFollower.get(),
                     &ThemeFollower::follow);
    provideTheme(root, *m_animator);
    m_languageFollower = std::make_unique<LanguageFollower>(language);
    m_languageFollower->applyTo(root);
    followDateLocale(language.state());
    m_dateLocale = language.listen(followDateLocale);
}

// Defined here because the unique_ptr members need their complete types to be destroyed.
RootLooks::~RootLooks() = default;

QLocale RootLooks::locale() const
{
    return read<LanguageCubit>(m_root).state().locale();
}

Subscription RootLooks::listenLocale(std::function<void(const QLocale &)> listener)
{
    return read<LanguageCubit>(m_root).listen(
        [listener = std::move(listener)](const LanguageState &state) { listener(state.locale()); });
}

}  // namespace vorna
