#pragma once

#include "core/widget/kit/kit_widget.h"
#include "core/widget/kit/vorna_icon.h"
#include "l10n/text_key.h"

#include <QColor>

#include <optional>

class QVBoxLayout;

namespace vorna {

struct VornaTheme;

// How a price change shows: "up", "down", anything else ("none", absent) as no change.
struct NocChangeLook final
{
    TextKey text;
    VornaIcon icon;
    // The prices page's badge colour.
    QColor badge;
    // The pill's text and ground.
    QColor pillText;
    QColor pillGround;
};
NocChangeLook nocChangeLook(const QString &change, const VornaTheme &theme);

// The theme's warning colour, readable on the card surface: rises and stale prices.
QColor nocWarningColor(const VornaTheme &theme);

// The frame of every block of the fuel-price screens: a full-width card on the surface with
// corner radius 12 and a faint shadow. Its inner spacing is the given one, else 4 % of the
// window's width on every side.
class NocCard final : public KitWidget
{
    Q_OBJECT

public:
    explicit NocCard(std::optional<int> padding = std::nullopt, QWidget *parent = nullptr);

    QVBoxLayout *column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placePadding();

    std::optional<int> m_padding;
    QVBoxLayout *m_column;
};

// A small semibold label in capitals, in the muted text colour, spaced 0.7.
QWidget *makeNocSectionLabel(TextKey key, QWidget *parent = nullptr);

// How a price changed: the change's icon at 16 and its text in a fully rounded pill.
class NocChangePill final : public KitWidget
{
    Q_OBJECT

public:
    explicit NocChangePill(std::optional<QString> change, QWidget *parent = nullptr);

    QString text() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void readTextKeys() override;

private:
    QString m_change;
};

}  // namespace vorna
