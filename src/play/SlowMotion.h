#pragma once
// The logic slowed down and sped up smoothly: the speed factor of the logic timer ramps
// from where it stands to a target over a given time, so every counter, animation and
// movement (all of which advance by Delta) changes pace together.
class TSlowMotion {
  public:
    int Direction = 0;  // 1 speeding up, -1 slowing down, 0 idle
    float Speed = 0.0f; // change of the factor per tick of the normal rate
    float Target = 1.0f;

    // True while the factor is not 1.0 or a ramp runs.
    bool IsActive() const;
    // One step of the ramp: 1 on the tick a speed-up reaches its target, -1 when a
    // slow-down does, else 0. Not scaled by Delta: a ramp lasts its time at the normal rate.
    int Manage();
    void Reset();
    void StartSlowDown(float target, float ms);
    void StartSpeedUp(float target, float ms);
};
