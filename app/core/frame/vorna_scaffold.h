#pragma once

#include "core/bloc/subscription.h"
#include "core/theme/color_role.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace vorna {

class VornaPatternBackground;

// The frame of almost every page: header, body capped at the page content width (centred
// at the top), the palette's pattern behind the body and the page background.
class VornaScaffold final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QWidget *appBar = nullptr;
        QWidget *body = nullptr;
        // Default: surfaceMuted of the theme in force.
        std::optional<ColorRole> backgroundColor{};
        // Lay the active palette's pattern (ActivePalette) behind the body.
        bool pattern = false;
        // The desktop has no on-screen keyboard to make room for: kept for callers only.
        std::optional<bool> resizeToAvoidBottomInset{};
        // The body runs under the bottom bar instead of ending above it.
        bool extendBody = false;
        QWidget *bottomBar = nullptr;
        // Do not cap the width of the body.
        bool fullWidth = false;
    };

    // A body that scrolls content vertically over the frame's background: what a page of
    // settings or details passes as its body.
    static QWidget *scrollingBody(QWidget *content);

    explicit VornaScaffold(Args args, QWidget *parent = nullptr);

    QWidget *appBar() const { return m_args.appBar; }
    QWidget *body() const { return m_args.body; }
    QWidget *bottomBar() const { return m_args.bottomBar; }
    // Null without the pattern flag.
    VornaPatternBackground *patternBackground() const { return m_pattern; }
    QColor backgroundColor() const;

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void placeChildren();
    void followPalette();

    Args m_args;
    QWidget *m_content = nullptr;
    VornaPatternBackground *m_pattern = nullptr;
    Subscription m_paletteSubscription;
};

}  // namespace vorna
