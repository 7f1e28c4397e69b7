/*
 * Delegates the turn to turnGear and keeps the resulting angular speed.
 */
#include "floor/GearYing.h"

#include "floor/GearTurn.h"

void GearYing::Drive() { angular = turnGear(node(), velocity, radius); }
