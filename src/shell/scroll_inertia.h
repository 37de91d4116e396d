#pragma once

namespace tizzo {

// The coasting of a scrolling list (the boards, the promotions, the challenge lists): a
// velocity in content units per frame that comes from the finger's last movement or from a
// turn of the mouse wheel and runs down by one unit a frame.
class ScrollInertia {
public:
    // One notch of the wheel; run down by the decay it moves a list some 120 units.
    static constexpr double kWheelPush = 15;

    explicit ScrollInertia(double maxSpeed) : max_(maxSpeed) {}

    double velocity() const { return velocity_; }
    void stop() { velocity_ = 0; }
    // The finger moved `dy` since its last event: that is the velocity, within the limit.
    void follow(double dy);
    // The wheel turned `notches` (positive away from the player, which brings the top of
    // the list into view): a push added to the velocity, within the limit.
    void wheel(double notches);
    // One frame's decay: at 1 or more it loses 1, at −1 or less it gains 1, strictly between
    // it becomes 0.
    void decay();

private:
    double max_;
    double velocity_ = 0;
};

}  // namespace tizzo
