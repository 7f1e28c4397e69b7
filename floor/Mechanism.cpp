/*
 * Looks up the line through the parent's parent; a missing link leaves engine null and engineId 0.
 */
#include "floor/Mechanism.h"

#include "engine/scene/Node.h"
#include "floor/Engine.h"

void Mechanism::getEngine() {
    engine::Node* belt = node().parent();
    engine::Node* line = belt ? belt->parent() : nullptr;
    engine = line ? line->getComponent<Engine>() : nullptr;
    engineId = engine ? engine->id : 0;
}
