/*
 * Holds the one process-wide set of supervisor services, built on first use.
 */
#include "platform/SDKSupervisorSdk.h"

SupervisorServices& SupervisorServices::current() {
    static SupervisorServices services;
    return services;
}
