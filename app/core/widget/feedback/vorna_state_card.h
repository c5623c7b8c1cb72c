#pragma once

#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_widget.h"
#include "core/widget/kit/vorna_icon.h"

#include <QVariantAnimation>

#include <functional>

class QLabel;

namespace vorna {

enum class VornaStateKind { empty, error, offline, permissionDenied };

// How the state icon moves at controller value v in [0, 1): the icon's vertical shift and
// scale, and the ripple disc's scale and opacity (offline only).
struct StateIconMotion final
{
    qreal dy = 0;
    qreal scale = 1;
    qreal rippleScale = 1;
    qreal rippleOpacity = 0;

    static StateIconMotion at(VornaStateKind kind, qreal v);
    static int periodMs(VornaStateKind kind);
};

// A card that shows the state of a list or page: an animated icon disc, a title, an
// optional body with a technical detail, and an optional action button.
class VornaStateCard final : public KitWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QMargins margin{};
        VornaStateKind kind = VornaStateKind::empty;
        QString title{};
        QString body{};
        QString detail{};
        QString actionLabel{};
        std::function<void()> onAction{};
        VornaIcon icon{};  // in place of the kind's own
    };

    // Without reducedMotion the icon follows the provided media settings.
    explicit VornaStateCard(Args args, std::optional<bool> reducedMotion = std::nullopt,
                            QWidget *parent = nullptr);

    // The button's arguments for the kind, as the card builds it.
    static CusButton::Args actionArgs(const Args &args);
    CusButton *actionButton() const { return m_button; }
    // The colours of a kind's icon disc: the Part's disc, and the icon readable on it.
    struct Look
    {
        QColor disc;
        QColor icon;
    };
    static Look lookOf(const VornaTheme &theme, VornaStateKind kind);
    // The kind's own icon, and the one the card draws.
    static VornaIcon defaultIcon(VornaStateKind kind);
    VornaIcon shownIcon() const;
    bool hasBody() const { return m_body != nullptr; }
    qreal motionValue() const { return m_value; }
    bool isAnimating() const { return m_animation.state() == QAbstractAnimation::Running; }
    void setMotionReduced(bool reduced);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void appearanceChanged() override;
    void showEvent(QShowEvent *event) override;

private:
    void syncMotion();
    void restyle();

    Args m_args;
    QLabel *m_title = nullptr;
    QWidget *m_body = nullptr;
    CusButton *m_button = nullptr;
    QWidget *m_icon = nullptr;
    QVariantAnimation m_animation;
    qreal m_value = 0;
};

}  // namespace vorna
