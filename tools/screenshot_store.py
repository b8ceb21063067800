#!/usr/bin/env python3
"""Writes a saved game for tools/screenshots.play: a few items in the bar and the game in "f1".

    tools/screenshot_store.py STORE_DIR

Only the keys named here are written; every other field of the record takes its start value.
"""
import json
import os
import sys

RECORD = {
    # newest first: the exit key, the game board, the paper, the note, two sticks, a round stone, the knife
    "array": [57, 28, 2, 24, 21, 9, 1],
    "key1_taken": True, "game_taken": True, "paper_taken": True, "note_taken": True, "knife_taken": True,
    "stick1": 1, "stick2": 1, "StickCount": 2, "round1": 1, "RoundCount": 1,
    "lastFrame": 5, "min": "04", "sec": "12", "timerunss": 252, "score": 1764, "timeCnt": 600,
}

if __name__ == "__main__":
    store = sys.argv[1]
    os.makedirs(store, exist_ok=True)
    with open(os.path.join(store, "tarnwick.json"), "w") as fh:
        json.dump(RECORD, fh)
