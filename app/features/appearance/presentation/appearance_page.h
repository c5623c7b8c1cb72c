#pragma once

#include "core/bloc/subscription.h"

#include <QList>
#include <QWidget>

namespace vorna {

class AppearanceCubit;
class PaletteCard;
class ThemeModeSegment;
class VornaAppBar;
struct AppearanceState;

// Light or dark mode and the colour palette of the whole app. Every change applies to the
// whole app at once, this page included.
class AppearancePage final : public QWidget
{
    Q_OBJECT

public:
    // Reads AppearanceCubit from the scope above parent.
    explicit AppearancePage(QWidget *parent);

    // System, light and dark, in this order.
    const QList<ThemeModeSegment *> &modeSegments() const { return m_segments; }
    // In the order of the palettes.
    const QList<PaletteCard *> &paletteCards() const { return m_cards; }
    VornaAppBar *appBar() const { return m_appBar; }

private:
    QWidget *buildBody();
    void showState(const AppearanceState &state);

    AppearanceCubit &m_cubit;
    VornaAppBar *m_appBar;
    QList<ThemeModeSegment *> m_segments;
    QList<PaletteCard *> m_cards;
    Subscription m_subscription;
};

}  // namespace vorna
