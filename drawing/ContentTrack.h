#pragma once
// What the drawing layer knows of a surface's pixels, so that a full-surface copy between two
// surfaces that hold nearly the same pixels copies only where they may differ. The program
// copies a full-screen background into a recycled frame and the frame onto the window every
// frame, and each frame differs from the one before only where stars were and are.
//
// Every surface has an identity no other surface ever gets and a version that every write
// bumps; the two together name the pixels the surface held then (a snapshot). A surface may
// also know that it equals some snapshot everywhere outside a short list of rectangles. Two
// surfaces that know themselves equal to one snapshot outside their lists agree everywhere
// outside both lists, whatever has happened to the snapshot's own surface since.
//
// A surface carries its track wherever its pixels go (a pooled buffer keeps it), and every
// write must be told to it; a write the layer cannot describe must Forget.

#include <cstdint>
#include <span>
#include <vector>

#include "drawing/DrawingLayer.h"

namespace drawing {

class ContentTrack {
 public:
  // A fresh identity for width x height pixels, known equal to nothing.
  ContentTrack(int width = 0, int height = 0);

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }

  // Pixels inside rect (clipped to the surface) may have changed.
  void Wrote(const RECT& rect);
  // Any pixel may have changed.
  void Forget();
  // The surface now holds exactly what source holds (a full-surface copy of the same size).
  void CopiedFrom(const ContentTrack& source);

  // Rectangles outside which this surface and other are known to hold the same pixels: set
  // when they are known equal to one snapshot, false otherwise.
  struct Differences {
    std::span<const RECT> mine;
    std::span<const RECT> theirs;
  };
  bool KnownDifferences(const ContentTrack& other, Differences& out) const;

  // Past this many rectangles a list becomes its bounding box.
  static constexpr std::size_t kMaxRects = 64;

 private:
  struct Snapshot {
    std::uint64_t surface = 0;
    std::uint64_t version = 0;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Now() const { return Snapshot{mSurface, mVersion}; }
  void AddException(const RECT& rect);

  int mWidth = 0;
  int mHeight = 0;
  std::uint64_t mSurface = 0;
  std::uint64_t mVersion = 0;
  bool mKnown = false;  // mBase and mExceptions hold
  Snapshot mBase;
  std::vector<RECT> mExceptions;
};

}  // namespace drawing
