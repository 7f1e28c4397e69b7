/*
 * Ticks the SDK once a frame and then delivers the queued messages; a null queue given to the
 * constructor means the process-wide one.
 */
#include "platform/SdkMessagePump.h"

#include "engine/Runtime.h"
#include "engine/scene/Node.h"
#include "platform/NativeSdk.h"
#include "platform/SdkMessageQueue.h"

SdkMessagePump::SdkMessagePump(SdkMessageQueue* queue) : queue_(queue ? *queue : SdkMessageQueue::main()) {}

SdkMessagePump* SdkMessagePump::create() {
    engine::Node* node = engine::Node::create("NativeSdkPump");
    node->dontDestroyOnLoad();
    return node->addComponent<SdkMessagePump>();
}

void SdkMessagePump::update() {
    // Runs before delivery, so a message the SDK posts into this queue from onFrame is handed over
    // in the same frame.
    if (NativeSdk* sdk = NativeSdk::aa()) sdk->onFrame(engine::Runtime::get().time().unscaledDeltaTime());
    queue_.deliver();
}
