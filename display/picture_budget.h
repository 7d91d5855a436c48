#pragma once
// The memory the decoded pictures of one display may take together. Each
// image holds a share (its picture, and the see-through copy it may need);
// a picture that would take the total past the limit is not loaded.

#include <QtGlobal>

namespace vistrel::display {

// What the 25 images of a display may hold together.
inline constexpr qint64 PictureMemoryBudget = qint64(1) << 30;

class PictureBudget {
public:
    explicit PictureBudget(qint64 limit) : m_limit(limit) {}

    qint64 limit() const { return m_limit; }
    qint64 used() const { return m_used; }
    // Whether a holder of `held` bytes may hold `wanted` bytes instead.
    bool fits(qint64 held, qint64 wanted) const { return m_used - held + wanted <= m_limit; }
    // A holder's share changes from `held` to `now`.
    void change(qint64 held, qint64 now) { m_used += now - held; }

private:
    qint64 m_limit;
    qint64 m_used = 0;
};

} // namespace vistrel::display
