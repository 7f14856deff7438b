// One of the newborn's care screens, with the helpers that read its layout
// and sounds and time it.
#pragma once

#include <functional>
#include <initializer_list>

#include "support/ScreenFixture.h"

class NewbornTest : public ScreenFixture {
protected:
    // A fresh screen, entered (none of its actions has stepped yet), records
    // cleared and the clock marked.
    void open(const char* screen) {
        ScreenFixture::open(screen);
        host().clearRecords();
        mark();
    }

    // A row of a layout table as the screen should have built it.
    struct LayoutRow {
        const char* name;
        engine::Vec2 at;  // in the parent's space
        int z = 0;
        bool visible = true;
        int opacity = 255;
        float scale = 1;
    };
    void expectLayout(std::initializer_list<LayoutRow> rows) {
        for (const LayoutRow& row : rows) {
            SCOPED_TRACE(row.name);
            engine::Sprite* node = sprite(row.name);
            if (!node) continue;
            expectNear(node->getPosition(), row.at, 0.02f);
            EXPECT_EQ(node->getLocalZOrder(), row.z);
            EXPECT_EQ(node->isVisible(), row.visible);
            EXPECT_EQ(node->getOpacity(), row.opacity);
            EXPECT_FLOAT_EQ(node->getScale(), row.scale);
        }
    }

    // The last start of the file, looping or not.
    const engine::SoundEvent* lastPlay(const std::string& file) {
        const engine::SoundEvent* last = nullptr;
        for (const engine::SoundEvent& event : audio().events())
            if (event.isPlay() && event.file == file) last = &event;
        return last;
    }
    bool startedLooping(const std::string& file) {
        const engine::SoundEvent* last = lastPlay(file);
        return last && last->loop;
    }

    // Frames run until done() holds; the time since the mark then, or -1
    // past the limit.
    double timeUntil(const std::function<bool()>& done, double limit = 20) {
        while (sinceMark() < limit) {
            host().frame();
            if (done()) return sinceMark();
        }
        return -1;
    }
};
