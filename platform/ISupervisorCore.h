#pragma once

// The set-up steps every ads supervisor runs.
class ISupervisorCore {
public:
    virtual ~ISupervisorCore() = default;
    virtual void init() = 0;
    virtual void DeployPlatform() = 0;
    virtual void DeployUsefullFunc() = 0;
    virtual void DeployStatistical() = 0;
};
