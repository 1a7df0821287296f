#pragma once
// The map decode's helpers for tests: a picture whose every pixel differs
// from its neighbours (a band decoded from the wrong rows or columns
// shows), and a hold on the rows below the top ones.
#include <QBuffer>
#include <QImage>
#include <condition_variable>
#include <mutex>

#include "core/map_picture.h"

inline QByteArray noisy_jpeg(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            seed = seed * 1103515245u + 12345u;
            img.setPixel(x, y, qRgb((x * 7 + y) & 255, (y * 3 + (seed >> 24)) & 255, (seed >> 16) & 255));
        }
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    img.save(&out, "JPG", 90);
    return bytes;
}

// While it lives, the decode's workers wait before the rows below the top
// ones until `release`.
class HeldRest {
public:
    HeldRest() {
        map_picture::set_before_rest([this] {
            std::unique_lock lk(m_);
            cv_.wait(lk, [this] { return released_; });
        });
    }
    ~HeldRest() {
        release();
        map_picture::set_before_rest({});
    }
    HeldRest(const HeldRest &) = delete;
    HeldRest &operator=(const HeldRest &) = delete;
    void release() {
        {
            std::lock_guard lk(m_);
            released_ = true;
        }
        cv_.notify_all();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool released_ = false;
};
