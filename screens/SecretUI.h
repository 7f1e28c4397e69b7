#pragma once
#include <functional>

#include "engine/scene/Ref.h"
#include "uikit/BaseUI.h"

namespace engine {
class Node;
}

// The privacy consent asked at start of players in the European Union: a
// question (asked again more firmly after a decline) and a data-management
// view. Its buttons each carry a fixed number that clickBtn acts on.
class SecretUI : public BaseUI {
public:
    void showStart(std::function<void()> ation);
    void showDataMgr();
    void clickBtn(int btnType);
    void close();

    engine::Ref<engine::Node> startUI;
    engine::Ref<engine::Node> dataMgrUI;
    std::function<void()> thisAtion;

private:
    void accept();
    static void quit(bool forgetEverything);
    void swapMessages();
};
