/*
 * Switches between the panel's two views, the consent question and data management, and acts on
 * numbered buttons through clickBtn. showStart stores the action to run on acceptance and puts the
 * question back to its first form; accept later consumes that action. Closing merely deactivates
 * the node, while the quit buttons ask the device to end the application.
 */
#include "screens/SecretUI.h"

#include "engine/Runtime.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/storage/Prefs.h"

using engine::Node;

namespace {

void showChild(const engine::Ref<Node>& parent, const char* path, bool shown) {
    if (Node* n = parent ? parent->find(path) : nullptr) n->setActive(shown);
}

} // namespace

void SecretUI::showStart(std::function<void()> ation) {
    thisAtion = std::move(ation);
    if (startUI) startUI->setActive(true);
    if (dataMgrUI) dataMgrUI->setActive(false);
    showChild(startUI, "askbg", true);
    showChild(startUI, "reAskbg", false);
}

void SecretUI::showDataMgr() {
    if (startUI) startUI->setActive(false);
    if (dataMgrUI) dataMgrUI->setActive(true);
    showChild(dataMgrUI, "btnbg", true);
    showChild(dataMgrUI, "collectMsg", false);
}

void SecretUI::clickBtn(int btnType) {
    switch (btnType) {
    case 0:
    case 2: accept(); break;
    case 1:
        // Declining leaves thisAtion stored, so accepting from the second question still runs it.
        showChild(startUI, "askbg", false);
        showChild(startUI, "reAskbg", true);
        break;
    case 3:
    case 6: quit(false); break;
    case 4: quit(true); break;
    case 5:
        showChild(dataMgrUI, "btnbg", false);
        showChild(dataMgrUI, "collectMsg", true);
        break;
    case 7:
    case 9: close(); break;
    case 8: swapMessages(); break;
    default: break;
    }
}

// The action may destroy this panel: it runs last, taken out first.
void SecretUI::accept() {
    close();
    auto action = std::move(thisAtion);
    // Empty from here on, so a repeated accept hides the panel but does not run the action twice.
    thisAtion = nullptr;
    if (action) action();
}

void SecretUI::close() { node().setActive(false); }

void SecretUI::quit(bool forgetEverything) {
    engine::Runtime& rt = engine::Runtime::get();
    if (forgetEverything) {
        // Only button 4 gets here, and the wipe comes before the quit request; 3 and 6 quit with
        // preferences kept.
        rt.prefs().deleteAll();
        engine::Log::info("privacy: every stored preference deleted at the player's request");
    }
    rt.device().quit();
}

void SecretUI::swapMessages() {
    Node* ask = startUI ? startUI->find("askbg") : nullptr;
    Node* msg1 = ask ? ask->find("msg1") : nullptr;
    Node* msg2 = ask ? ask->find("msg2") : nullptr;
    if (!msg1 || !msg2) return;
    // The visible state decides: msg1 showing turns msg2 on and msg1 off, and the next press
    // reverses it.
    const bool first = msg1->activeSelf();
    msg2->setActive(first);
    msg1->setActive(!first);
}
