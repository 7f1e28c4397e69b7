/*
 * Passes the app's pause and quit callbacks to the analytics client, looked up at each call so
 * that one installed later is also told; without a client they do nothing.
 */
#include "platform/AnalyticsLifecycle.h"

#include "engine/scene/Node.h"
#include "platform/AnalyticsClient.h"

AnalyticsLifecycle* AnalyticsLifecycle::create() {
    engine::Node* node = engine::Node::create("AnalyticsLifecycle");
    node->dontDestroyOnLoad();
    return node->addComponent<AnalyticsLifecycle>();
}

void AnalyticsLifecycle::onApplicationPause(bool paused) {
    if (AnalyticsClient* client = AnalyticsClient::current()) client->applicationPaused(paused);
}

void AnalyticsLifecycle::onApplicationQuit() {
    if (AnalyticsClient* client = AnalyticsClient::current()) client->applicationQuit();
}
