#pragma once

namespace tizzo {

// How the player bot drags a choice carousel. The carousel takes the finger's step of each
// frame as its velocity (at most 30 px), moves by one less than that each frame while the
// finger moves, and after the release coasts, slowing by 1 px a frame.
struct DragPlan {
    int frames = 0;  // moved events, one a frame
    int step = 0;    // px the finger moves each frame, signed

    // How far the carousel's items end up moving.
    double travel() const;
    // Frames until they stand still again, from the first contact.
    int duration() const;
};

// The quickest drag whose finger travels at most `reach` px and that moves the items by
// `distance` give or take `tolerance`; when no drag comes that close, the one that comes
// closest. {0, 0} for a distance within the tolerance already.
DragPlan planDrag(double distance, double reach, double tolerance);

// `distance` brought into (−period/2, period/2]: the items of an endless carousel stand in
// the same places after a move of one whole period.
double shortestMove(double distance, double period);

}  // namespace tizzo
