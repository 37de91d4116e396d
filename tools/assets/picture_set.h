#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace tizzo::assets {

// One picture of the pack: where it goes, its size in content units, and how to draw it.
// The draw function gets a cleared, transparent context of exactly width x height.
struct Picture {
    std::string path;
    int width;
    int height;
    std::function<void(cairo_t*)> draw;
};

using PictureList = std::vector<Picture>;

// Each group adds the pictures of one part of the game.
void addShellPictures(PictureList& out);      // wipe, exit pop-up, banner, digits, help
void addStationPictures(PictureList& out);    // game screen furniture, signs, effects
void addFoodPictures(PictureList& out);       // cuts, sides, toppings, carousels, grill mix
void addOrderPictures(PictureList& out);      // tickets and their item pictures
void addDrinkPictures(PictureList& out);      // taps and the two pour sets
void addResultPictures(PictureList& out);     // result pages and navigation buttons
void addMenuPictures(PictureList& out);       // home, challenge and leaderboard pieces
void addCommunityPictures(PictureList& out);  // challenge pages and the challenge board
void addHomePictures(PictureList& out);       // the home page and its account pop-ups
void addPromoPictures(PictureList& out);      // the promotions page

// Every picture of the pack, in the order of the groups above.
PictureList allPictures();

// Turns what was drawn on cr's surface to grey and scales its opacity.
void desaturate(cairo_t* cr, double lightness, double alpha);

}  // namespace tizzo::assets
