/*
 * Builds the controls of the page once and afterwards only moves the selection between them. A tap
 * calls the cubit, the new state comes back through the subscription, and showState marks the
 * controls from it, so no control marks itself. The body has to be built before the first
 * showState, which walks the two lists that buildBody fills.
 */
#include "appearance_page.h"

#include "features/appearance/presentation/appearance_cubit.h"
#include "features/appearance/presentation/widgets/palette_card.h"
#include "features/appearance/presentation/widgets/theme_mode_segment.h"

#include "core/bloc/provider.h"
#include "core/frame/section_label.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "l10n/l10n.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <array>

namespace vorna {

namespace {

// Index i means the same option here, in kModeLabels and in m_segments, so a mode added or moved
// here needs the same change in the labels.
constexpr std::array kModes = {ThemeMode::system, ThemeMode::light, ThemeMode::dark};
constexpr std::array<QString (*)(const QWidget *), 3> kModeLabels = {
    &l10n::systemMode, &l10n::lightMode, &l10n::darkMode};
constexpr int kPageEdge = 16;
constexpr int kGridGap = 10;

}  // namespace

AppearancePage::AppearancePage(QWidget *parent)
    : QWidget(parent)
    , m_cubit(read<AppearanceCubit>(parent))
    , m_appBar(new VornaAppBar(&l10n::appearance))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VornaScaffold(
        {.appBar = m_appBar, .body = VornaScaffold::scrollingBody(buildBody()), .pattern = true}));

    // Marks the state held now; the subscription then covers the later ones.
    showState(m_cubit.state());
    m_subscription = m_cubit.listen([this](const AppearanceState &state) { showState(state); });
}

QWidget *AppearancePage::buildBody()
{
    auto *body = new QWidget;
    body->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(kPageEdge, kPageEdge, kPageEdge, kPageEdge);
    column->setSpacing(8);

    column->addWidget(new SectionLabel(&l10n::mode));
    auto *modes = new VornaCard(VornaCard::Direction::row, 4);
    modes->boxLayout()->setSpacing(4);
    for (size_t i = 0; i < kModes.size(); ++i) {
        // The mode is captured by value, because the loop variable is gone by the time of a tap.
        auto *segment = new ThemeModeSegment(
            kModeLabels[i], [this, mode = kModes[i]] { m_cubit.setThemeMode(mode); });
        modes->addWidget(segment, 1);
        m_segments << segment;
    }
    column->addWidget(modes);
    column->addSpacing(16);

    column->addWidget(new SectionLabel(&l10n::colorPalette));
    auto *grid = new QGridLayout;
    grid->setSpacing(kGridGap);
    int index = 0;
    for (const VornaPaletteSeed &seed : vornaPalettes()) {
        auto *card = new PaletteCard(seed, [this, key = seed.key] { m_cubit.setPalette(key); });
        // Two columns filled row by row: index 3 lands in row 1, column 1.
        grid->addWidget(card, index / 2, index % 2);
        m_cards << card;
        ++index;
    }
    column->addLayout(grid);
    // Takes the spare height, so the controls stay together at the top.
    column->addStretch(1);
    return body;
}

void AppearancePage::showState(const AppearanceState &state)
{
    for (int i = 0; i < m_segments.size(); ++i)
        m_segments[i]->setSelected(kModes[size_t(i)] == state.themeMode);
    for (PaletteCard *card : m_cards)
        card->setSelected(card->seed().key == state.paletteKey);
}

}  // namespace vorna
