#pragma once

#include <QObject>
#include <QVariantAnimation>

class QWidget;

namespace vorna {

// Opens and closes a widget by its height over ms milliseconds, clipped, hiding it once
// closed; at once while the media settings above it reduce motion or it is not on screen.
class HeightFold final : public QObject
{
    Q_OBJECT

public:
    HeightFold(QWidget *target, bool open, int ms);

    void setOpen(bool open);
    bool isOpen() const { return m_open; }

private:
    QWidget *m_target;
    bool m_open;
    QVariantAnimation m_animation;
};

}  // namespace vorna
