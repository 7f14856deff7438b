// The closed operating-room door between the section and the newborn: a
// second later a pulsing birth popup and a next button show.
#pragma once

#include <vector>

#include "app/Screen.h"

class OperationScene1 : public Screen<OperationScene1> {
public:
    const char* screenName() const override { return "OperationScene1"; }

    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onKeyBackClicked() override;

private:
    void showad();
    void displayPopup();

    engine::Sprite* door = nullptr;
    engine::Sprite* light = nullptr;
    engine::Sprite* popup = nullptr;
    engine::Sprite* nextButton = nullptr;
};
