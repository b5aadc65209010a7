"""The on-screen controls, the timer and the panels of the gameplay scene, on a 1920 x 1080
reference canvas that keeps its height (phones differ in width). Big thumbs-first controls: the
move stick takes the left half, the look pad the right half, the action buttons sit by the right
thumb, pause and help at the top left."""

from scenegen import Ref, call, comp, hexcolor, obj

INK = "#1A1A2E"
PALE = "#DDE4FF"
GOLD = "#F2C94C"
CARD = "#1C2550"
EDGE = "#3A4A8C"
DIM = "#05081AD8"
BUTTON = "#2E3A74"

UI_MGR = Ref("UIManager")


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), size=(100, 100)):
    return comp("RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max or anchor_min), pivot=list(pivot),
                sizeDelta=list(size))


def stretch():
    return rect((0, 0), (1, 1), size=(0, 0))


def ui(name, pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), image=None,
       sprite=None, image_type=None, raycast=True, text=None, active=True, scale=None, comps=(), children=(), full=False):
    cs = [stretch() if full else rect(anchor, anchor_max, pivot, size)]
    if image is not None:
        f = {"color": image}
        if sprite:
            f["sprite"] = sprite
        if image_type:
            f["type"] = image_type
        if not raycast:
            f["raycastTarget"] = False
        cs.append(comp("Image", **f))
    if text is not None:
        cs.append(text)
    cs.extend(comps)
    return obj(name, pos=(pos[0], pos[1], 0), active=active, scale=scale, comps=cs, children=children)


def label(text, size=44, color=PALE, align="MiddleCenter", bold=False, wrap=True):
    f = {"text": text, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}
    if bold:
        f["bold"] = True
    if wrap:
        f["wrap"] = True
    return comp("Text", **f)


def text_obj(name, text, pos=(0, 0), size=(600, 80), font=44, color=PALE, align="MiddleCenter", bold=False, **kw):
    return ui(name, pos, size, text=label(text, font, color, align, bold), **kw)


def button(name, caption, pos, size, on_click, color=BUTTON, caption_color=PALE, font=48, sprite="button",
           anchor=(0.5, 0.5), anchor_max=None, active=True, icon=None, virtual=None, children=()):
    fields = {"onClick": on_click}
    if virtual:
        fields["virtualButton"] = virtual
    kids = []
    if icon:
        kids.append(ui("Icon", size=(size[0] * 0.62, size[1] * 0.62), image="#FFFFFF", sprite=icon, raycast=False))
    if caption:
        off = -size[1] * 0.36 if icon else 0
        kids.append(ui("Label", pos=(0, off), size=(0, 60 if icon else size[1]), anchor=(0, 0.5), anchor_max=(1, 0.5),
                       text=label(caption, font if not icon else 30, caption_color, bold=True)))
    return ui(name, pos, size, anchor=anchor, anchor_max=anchor_max, image=color, sprite=sprite, image_type="Sliced",
              active=active, comps=[comp("Button", **fields)], children=kids + list(children))


def ui_call(op, argument=None):
    return [call(UI_MGR, "UIManager", op, argument)]


# While a panel is open the big banner covers the screen's left 900 x 750 and the standard banner the
# bottom 150, so the panels' cards and controls keep to a column from x 932 to 56 short of the right
# edge (the cards' controls, 24 further in, keep the safe margin), ending above y 930 from the top.
# The column is 452 wide on a 4:3 tablet and 1412 on a 20:9 phone.
COLUMN_LEFT, COLUMN_RIGHT = 932, 56
CARD_HEIGHT, CARD_Y = 760, 40  # 120 to 880 from the top
PAD, GAP = 24, 16
CONTROL = 150  # every control at least 144 tall
# Every control keeps this far from the screen's edges, clear of rounded corners and camera cut-outs;
# PlayerComfort scales the controls about the point this far in from their anchor's corner.
SAFE = 80


def across(y, h, left=(0, 0), right=(1, 0)):
    """Placement spanning from `left` to `right`, each an (anchor fraction, offset) pair across the parent."""
    (a0, o0), (a1, o1) = left, right
    return dict(pos=((o0 + o1) / 2, y), size=(o1 - o0, h), anchor=(a0, 0.5), anchor_max=(a1, 0.5))


def in_card(y, h, part="whole"):
    """Inside a card: the whole width, or its left or right half."""
    return across(y, h, *{"whole": ((0, PAD), (1, -PAD)), "left": ((0, PAD), (0.5, -GAP / 2)),
                          "right": ((0.5, GAP / 2), (1, -PAD))}[part])


def in_column(y, h, part="whole"):
    """On a full-screen panel, lined up with its card (y relative to the card's centre)."""
    mid = (COLUMN_LEFT - COLUMN_RIGHT) / 2
    return across(y + CARD_Y, h, *{"whole": ((0, COLUMN_LEFT + PAD), (1, -COLUMN_RIGHT - PAD)),
                                   "left": ((0, COLUMN_LEFT + PAD), (0.5, mid - GAP / 2)),
                                   "right": ((0.5, mid + GAP / 2), (1, -COLUMN_RIGHT - PAD))}[part])


def card(name, title, children=(), scale=None, title_color=GOLD, size=None):
    """A panel's card: in the column, or centred at `size` for the panels shown without the big banner."""
    place = dict(size=size) if size else across(CARD_Y, CARD_HEIGHT, (0, COLUMN_LEFT), (1, -COLUMN_RIGHT))
    top = (size[1] if size else CARD_HEIGHT) / 2
    return ui(name, image=CARD, scale=scale, **place, children=[
        ui("Edge", anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(-60, 10), image=EDGE, raycast=False),
        ui("Title", text=label(title, 52, title_color, bold=True), **in_card(top - 70, 90)),
    ] + list(children))


def card_text(name, text, y, h, font, color=PALE, align="MiddleCenter", bold=False):
    return ui(name, text=label(text, font, color, align, bold), **in_card(y, h))


def controls(scene):
    # During play the standard banner covers the bottom 150 of a 960-wide strip in the middle, which on a
    # 4:3 tablet reaches the action buttons' and the stick's x range: they keep above it at every size.
    move = ui("MoveArea", anchor=(0, 0), anchor_max=(0.5, 1), size=(0, 0), image="#00000000", comps=[
        comp("Joystick", base=Ref("StickBase"), knob=Ref("StickKnob"), radius=110.0, deadZone=0.12, floating=True),
    ], children=[
        scene.key("StickBase", ui("Base", pos=(260, 320), anchor=(0, 0), size=(280, 280), image="#FFFFFF90",
                                  sprite="joystick_base", raycast=False, children=[
            scene.key("StickKnob", ui("Knob", size=(130, 130), image="#FFFFFFD0", sprite="joystick_knob", raycast=False)),
        ])),
    ])
    look = ui("LookArea", anchor=(0.5, 0), anchor_max=(1, 1), size=(0, 0), image="#00000000", comps=[comp("LookPad")])
    br = (1, 0)
    buttons = [
        scene.key("GrabButton", button("GrabButton", "GRAB", (-200, 290), (230, 230), ui_call_player("GrabItem"),
                                       color="#3C8D5A", anchor=br, icon="hand", active=False)),
        scene.key("FireButton", button("FireButton", "THROW", (-440, 290), (210, 210), ui_call_player("HitThrowObject"),
                                       color="#B5472B", anchor=br, icon="flame", active=False)),
        scene.key("RopeCutButton", button("RopeCutButton", "CUT", (-190, 530), (210, 210),
                                          [call(Ref("RopeCutter"), "CutRope", "ActiveCutfun")], color="#8D6A3C", anchor=br,
                                          icon="scissors", active=False)),
        scene.key("PhotoButton", button("PhotoButton", "PHOTO", (-440, 530), (210, 210),
                                        [call(Ref("Head"), "ChangeDot", "TakeShot")], color="#3C5A8D", anchor=br,
                                        icon="camera", active=False, virtual="Photo")),
        scene.key("DoorButton", button("DoorButton", "DOOR", (-680, 290), (180, 180), door_calls(), anchor=br, active=False)),
        scene.key("PauseButton", button("PauseButton", None, (SAFE + 75, -SAFE - 75), (CONTROL, CONTROL),
                                        ui_call("OnGamePausePannelShow"), anchor=(0, 1), icon="pause")),
        scene.key("HelpButton", button("HelpButton", None, (SAFE + 240, -SAFE - 75), (CONTROL, CONTROL), ui_call("Help"), anchor=(0, 1),
                                       icon="help")),
        scene.key("cross", ui("cross", size=(20, 20), image="#FFFFFF", sprite="dot", raycast=False)),
    ]
    c = ui("PlayerControlsUI", full=True, active=False, children=[keeper_vignette(scene), move, look, play_hud(scene)] + buttons)
    return scene.key("PlayerControlsUI", c)


# The task's line under the timer: short enough for a 4:3 tablet's gap between help and the right side.
REMINDERS = [
    "Get the camera, photo the keeper",
    "Reach the front gate",
    "Gas can from the shed to the car",
    "Find the wrench, fix the engine",
    "Air pump to the flat tyre",
    "Find glass, cut the gate's rope",
    "Take the treasures, then the gate",
    "Flame at the keeper, keys, car",
]
# Names in the carried-items strip; the camera is left out, it has its own icon.
CAPTIONS = {"Camera": "", "GasCan": "GAS CAN", "Wrench": "WRENCH", "AirPump": "AIR PUMP", "Glas": "GLASS",
            "Watch": "WATCH", "Ring": "RING", "Idol": "IDOL", "Flame": "FLAME", "CarKeys": "CAR KEYS"}
LINE_Y, LINE_W, LINE_H = -175, 580, 56  # the reminder's and the keeper lines' slot, under the timer
LINE_INSET = 490  # the slot's distance from each side
CHIP_W, CHIP_H, CHIP_GAP, COUNTER_W = 180, 52, 10, 260
STRIP_Y = -SAFE - 150  # under the heart, at the top right
HEART, HEART_BEAT = 100, 1.35  # its size, and its scale at the top of a beat


def line_text(name, text, size, font, color, **kw):
    return ui(name, size=size, text=comp("Text", text=text, fontSize=font, color=color, alignment="MiddleCenter",
                                         bold=True, wrap=False, raycastTarget=False), **kw)


def slot_line(name, caption, color, text_color, sprite="rounded_panel", font=30):
    """A line in the task's slot; the keeper's lines are plain bars of their own colour. On a 4:3
    tablet at the large control size the slot is narrower than the line, which shrinks to fit."""
    kw = dict(sprite=sprite, image_type="Sliced") if sprite else {}
    return ui(name, size=(LINE_W, LINE_H), image=color, raycast=False, active=False,
              comps=[comp("ShrinkToFit")], children=[line_text("Text", caption, (LINE_W - 20, LINE_H), font, text_color)],
              **kw)


def line_slot(lines):
    """The slot under the timer, between the help button at its largest and the same space on the right."""
    return ui("LineSlot", pos=(0, LINE_Y), anchor=(0, 1), anchor_max=(1, 1), size=(-2 * LINE_INSET, LINE_H),
              children=lines)


def keeper_vignette(scene):
    # Under everything of play: red at the screen's edges, clear in the middle; the cue sets its alpha.
    return scene.key("Vignette", ui("Vignette", full=True, image="#C0141400", sprite="vignette", raycast=False))


def play_hud(scene):
    """What play keeps on screen beside the controls: the task's line, the keeper's heart and its
    "heard you" / "gave up" lines in the task's slot, and the strip of carried items."""
    reminder = scene.key("ReminderLine", slot_line("Reminder", "", "#0B1026B0", PALE))
    scene.key("ReminderText", reminder["children"][0])
    heard = scene.key("HeardLine", slot_line("Heard", "IT HEARD YOU", "#A01818E8", "#FFFFFF", sprite=None, font=36))
    lost = scene.key("LostLine", slot_line("Lost", "IT GAVE UP", "#1C2550E8", GOLD, sprite=None, font=36))
    # The heart grows by a third on each beat; at its largest it still keeps the margin.
    heart_at = -SAFE - HEART * HEART_BEAT / 2
    heart = scene.key("Heart", ui("Heart", pos=(heart_at, heart_at), anchor=(1, 1),
                                  size=(HEART, HEART), image="#E04848", sprite="heart", raycast=False, active=False))
    chips = []
    x = -SAFE
    counter = scene.key("ItemCounter", ui("Counter", pos=(x - COUNTER_W / 2, STRIP_Y), anchor=(1, 1),
                                          size=(COUNTER_W, CHIP_H), image="#3A2A0AD0", sprite="rounded_panel",
                                          image_type="Sliced", raycast=False, active=False,
                                          children=[line_text("Text", "", (COUNTER_W - 16, CHIP_H), 28, GOLD)]))
    scene.key("ItemCounterText", counter["children"][0])
    x -= COUNTER_W + CHIP_GAP
    for i in range(3):
        chips.append(scene.key("Chip%d" % i, ui("Chip%d" % i, pos=(x - CHIP_W / 2, STRIP_Y), anchor=(1, 1),
                                                size=(CHIP_W, CHIP_H), image="#0B1026C0", sprite="rounded_panel",
                                                image_type="Sliced", raycast=False, active=False,
                                                children=[line_text("Label", "", (CHIP_W - 16, CHIP_H), 26, PALE)])))
        x -= CHIP_W + CHIP_GAP
    strip = ui("CarriedItems", full=True, raycast=False, comps=[comp(
        "CarriedItems", chips=[Ref("Chip%d" % i) for i in range(3)],
        captions=[{"item": k, "caption": v} for k, v in CAPTIONS.items()],
        counter=Ref("ItemCounter"), counterText=Ref("ItemCounterText"), counterLevel=6, counterLabel="TREASURES")],
        children=[counter] + chips)
    hud = ui("Hud", full=True, comps=[
        comp("ObjectiveReminder", objectivePanel=Ref("ObjectivePannel"), line=Ref("ReminderLine"),
             text=Ref("ReminderText"), reminders=REMINDERS, yieldTo=[Ref("HeardLine"), Ref("LostLine")]),
        comp("KeeperCue", vignette=Ref("Vignette"), heart=Ref("Heart"), heard=Ref("HeardLine"), lost=Ref("LostLine"),
             bannerSeconds=2.5, calmAlpha=0.35, chaseAlpha=0.75),
    ], children=[line_slot([reminder, heard, lost]), heart, strip])
    return scene.key("Hud", hud)


def ui_call_player(op):
    return [call(Ref("Player"), "PlayerManager", op)]


DOOR_GROUPS = ("LivingDoor", "KitchenDoor", "BedroomDoor", "BathDoor", "GarageDoor")


def door_calls():
    return [call(Ref(d), "OpenRespectiveDoor", "opendoors") for d in DOOR_GROUPS]


def timer(scene):
    t = ui("Timer", pos=(0, -90), size=(300, 110), anchor=(0.5, 1), image="#0B1026C0", sprite="rounded_panel",
           image_type="Sliced", active=False, comps=[comp("TimerScript", text=Ref("TimerText"), text1=Ref("PauseTimeText"))],
           children=[scene.key("TimerText", text_obj("TimerText", "00:00", size=(300, 110), font=70, color=PALE, bold=True))])
    return scene.key("Timer", t)


def panels(scene):
    objective = ui("ObjectivePannel", full=True, image="#00000080", active=False, children=[
        card("Card", "TONIGHT'S TASK", scale=(0, 0, 1), size=(1200, 560), children=[
            scene.key("ObjectiveText", text_obj("ObjectiveText", "", (0, 10), (1060, 260), 50, PALE, "UpperCenter")),
            scene.key("ObjectiveOKButton", button("ObjectiveOKButton", "OK", (0, -190), (320, CONTROL),
                                                  ui_call("ObjectPannelOKBtnClick"), color=GOLD, caption_color=INK, font=60)),
        ]),
    ])
    pause = ui("PausePannel", full=True, image=DIM, active=False, children=[
        card("Card", "PAUSED", children=[
            scene.key("ObjectiveFullText", card_text("TaskText", "", 175, 190, 34, align="UpperCenter")),
            scene.key("PauseTimeText", card_text("TimeText", "", 40, 70, 50, GOLD, bold=True)),
            scene.key("ResumeButton", button("ResumeButton", "RESUME", on_click=ui_call("OnGameResume"), color=GOLD,
                                             caption_color=INK, **in_card(-90, CONTROL))),
            button("RestartButton", "RESTART", on_click=ui_call("OnRestartLevel"), font=40, **in_card(-270, CONTROL, "left")),
            button("MainMenuButton", "MENU", on_click=ui_call("OnMainMenuButtonClick"), font=40,
                   **in_card(-270, CONTROL, "right")),
        ]),
    ])
    # The help slides down to local y 360 and back up to 600, where it is out of sight: its pivot sits
    # 35% up its height, so at 600 its lower edge is the screen's top. It keeps to a column right of
    # the timer and clear of the right edge, shrunk to fit it on narrower screens.
    help_panel = ui("HelpPanel", pos=(0, 900), size=(760, 170), pivot=(0.5, 0.35), image="#0B1026E8",
                    comps=[comp("ShrinkToFit")], children=[
        scene.key("Helptext", text_obj("Helptext",
                                       "Left thumb walks, right thumb looks. The keeper hears you within a few steps, "
                                       "and walls don't stop it: keep your distance. The red edge and the heart say "
                                       "how near it is.",
                                       size=(720, 160), font=34)),
    ])
    offer_card = card("Card", "OUT OF TIME", children=[
        card_text("Body", "Watch a short video to get 80 more seconds?", 170, 170, 40),
        scene.key("WatchVideoButton", button("WatchVideoButton", "WATCH VIDEO", on_click=ui_call("WatchVideoAd"),
                                             color=GOLD, caption_color=INK, font=46, **in_card(-90, CONTROL))),
        scene.key("NoThanksButton", button("NoThanksButton", "NO THANKS", on_click=[call(Ref("OfferCard"), "WatchVideos",
                                                                                          "ClosePanel")],
                                           font=38, **in_card(-270, CONTROL))),
    ])
    offer_card["components"].append(comp("WatchVideos", BG=Ref("OfferCard"), Watchvideo=Ref("WatchVideoButton"),
                                         Nothanks=Ref("NoThanksButton")))
    scene.key("OfferCard", offer_card)
    for control in ("WatchVideoButton", "NoThanksButton"):
        scene.keyed[control]["scale"] = [0.0, 0.0, 1.0]  # they pop in when the panel opens
    offer = ui("WatchVideoPannel", full=True, image=DIM, active=False, comps=[
        comp("ActivationEvents", onActivate=[call(Ref("OfferCard"), "WatchVideos", "OpenPanel")])], children=[offer_card])
    # The panels' controls after the card are its siblings: the next-level control is child 1.
    # An end panel takes the hints of the photo and the hold off the screen.
    hint_off = [comp("ActivationEvents", onActivate=[call(Ref("LastScene"), "ObjectSwitch", "Hide"),
                                                     call(Ref("HoldHint"), "ObjectSwitch", "Hide")])]
    # The win panel says what was done; after the last level the ending closes the story over it.
    complete_opens = [comp("ActivationEvents", onActivate=hint_off[0]["fields"]["onActivate"] + [
        call(Ref("LevelCompletePannel"), "WinSummary", "Show")]),
        comp("WinSummary", body=Ref("WinBody"), done=WINS, ending=Ref("EndingPanel"), lastLevel=7)]
    complete = ui("LevelCompletePannel", full=True, image=DIM, active=False, comps=complete_opens, children=[
        card("Card", "LEVEL COMPLETE", children=[
            scene.key("WinBody", card_text("Body", "You got away with it. The keeper will be waiting tomorrow night...",
                                           170, 170, 40)),
        ]),
        button("NextLevelButton", "NEXT LEVEL", on_click=ui_call("OnNextLevel"), color=GOLD, caption_color=INK,
               **in_column(-90, CONTROL)),
        button("RestartButton", "REPLAY", on_click=ui_call("OnRestartLevel"), font=42, **in_column(-270, CONTROL, "left")),
        scene.key("CompleteMenuButton", button("MainMenuButton", "MENU", on_click=ui_call("OnMainMenuButtonClick"),
                                               font=42, **in_column(-270, CONTROL, "right"))),
    ])
    failed = ui("LevelFailedPannel", full=True, image="#200000C0", active=False, comps=hint_off, children=[
        card("Card", "LEVEL FAILED", title_color="#FF6B6B", children=[
            card_text("Body", "The keeper got you, or the night ran out.", 170, 170, 40),
        ]),
        button("RestartButton", "TRY AGAIN", on_click=ui_call("OnRestartLevel"), color=GOLD, caption_color=INK,
               **in_column(-90, CONTROL)),
        scene.key("FailedMenuButton", button("MainMenuButton", "MENU", on_click=ui_call("OnMainMenuButtonClick"),
                                             font=42, **in_column(-270, CONTROL))),
    ])
    ending = scene.key("EndingPanel", ui("EndingPanel", full=True, image="#02030CF0", active=False, children=[
        card("Card", "THE END", children=[
            card_text("Body", ENDING, 60, 380, 38),
        ]),
        button("EndMenuButton", "MENU", on_click=ui_call("OnMainMenuButtonClick"), color=GOLD, caption_color=INK,
               font=42, **in_column(-270, CONTROL)),
    ]))
    complete["children"].append(ending)
    puzzle = ui("PuzzlePanel", full=True, image=DIM, active=False, children=[card("Card", "PUZZLE", size=(900, 400))])
    hold = ui("HoldButton", pos=(-300, 340), size=(320, 320), anchor=(1, 0), image="#2E3A74", sprite="disc", comps=[
        comp("PointerHandler", onDown=[call(Ref("HoldButton"), "LongButtonClick", "OnPointerDown")],
             onUp=[call(Ref("HoldButton"), "LongButtonClick", "OnPointerUp")]),
        comp("LongButtonClick", Bonet=Ref("Bonet"), requiredHoldTime=2.5,
             onLongClick=[call(Ref("HoldButton"), "LongButtonClick", "OnPointerUp")],
             onHoldDone=[call(Ref("HoldHint"), "ObjectSwitch", "Hide")],
             fillImage=Ref("HoldFill"), Lvl5Cam=Ref("EndCam2"), EnemySpecialPos=Ref("EnemySpecialPos")),
    ], children=[
        scene.key("HoldFill", ui("Fill", size=(320, 320), image=GOLD, sprite="disc", image_type="Filled", raycast=False,
                                 comps=[])),
        scene.key("HoldText", text_obj("HoldText", "HOLD", size=(320, 320), font=64, color=PALE, bold=True)),
    ])
    hold["children"][0]["components"][1]["fields"].update({"fillMethod": "Radial360", "fillAmount": 0.0})
    scene.key("HoldButton", hold)
    finish = ui("LvlFineshPanel", full=True, active=False, children=[
        scene.key("HoldHint", ui("Banner", pos=(0, -340), anchor=(0.5, 1), size=(760, 130), image="#0B1026D0",
                                 sprite="rounded_panel", image_type="Sliced", comps=[comp("ObjectSwitch")],
                                 children=[text_obj("Text", "Hold the button until it fills", size=(730, 120),
                                                    font=46, color=GOLD, bold=True)])),
        hold,
    ])
    for key, o in (("ObjectivePannel", objective), ("PausePannel", pause), ("HelpPanel", help_panel),
                   ("WatchVideoPannel", offer), ("LevelCompletePannel", complete), ("LevelFailedPannel", failed),
                   ("PuzzlePanel", puzzle), ("LvlFineshPanel", finish)):
        scene.key(key, o)
    help_column = ui("HelpColumn", pos=(40, 0), anchor=(0.5, 0), anchor_max=(1, 1), size=(-240, 0), children=[help_panel])
    return [finish, objective, help_column, pause, offer, complete, failed, puzzle]


# What each win panel says was done, by level index ("{found}" and "{of}": the items taken, of all).
WINS = [
    "You found the camera in the car and caught the keeper on film.",
    "You slipped out of the house and reached the front gate.",
    "You stole the gas can from the shed and filled the car's tank.",
    "You found the wrench and fixed the smoking engine.",
    "You took the air pump and pumped up the flat tyre.",
    "You cut the rope with a shard of glass and slipped out the back gate.",
    "You got away with {found} of the keeper's {of} treasures.",
    "The flame found the keeper, the keys were yours, and the car took you away.",
]
ENDING = ("The car's lights fade down the road. Behind you the house goes dark and quiet, and nothing in it "
          "will wait for you tomorrow night.\n\nThanks for playing Hushhouse.")


VIEW_LEFT, VIEW_RIGHT = 0.38, 0.62  # the viewfinder's sides, as fractions of the width
VIEW_TOP, VIEW_BOTTOM = 235, -95     # its top and bottom, from the screen's middle
VIEW_ARM = 100


def photo(scene):
    """The camera level's overlays: the viewfinder, the camera icon, the photo card, the flash."""
    # The camera icon and the photo card sit at the top left under pause and help (clear of them at the
    # large control size), where the big banner may cover them but they leave the panels' column on the
    # right alone.
    corner = "#FFFFFFE0"
    # The viewfinder's corners frame the view ahead, from under the keeper lines to above the action
    # buttons, between the photo card and camera icon on the left and the buttons on the right: they
    # stand at fractions of the width so that a 4:3 tablet keeps them clear too.
    brackets = []
    for i, (fx, top) in enumerate(((VIEW_LEFT, True), (VIEW_RIGHT, True), (VIEW_LEFT, False), (VIEW_RIGHT, False))):
        sx, sy = (1 if fx == VIEW_LEFT else -1), (-1 if top else 1)
        y = VIEW_TOP if top else VIEW_BOTTOM
        brackets.append(ui("H%d" % i, pos=(sx * VIEW_ARM / 2, y), anchor=(fx, 0.5), size=(VIEW_ARM, 10), image=corner,
                           raycast=False))
        brackets.append(ui("V%d" % i, pos=(0, y + sy * VIEW_ARM / 2), anchor=(fx, 0.5), size=(10, VIEW_ARM), image=corner,
                           raycast=False))
    viewfinder = ui("PhotoCam", full=True, active=False, children=brackets + [
        text_obj("Rec", "REC", (90, VIEW_TOP - 40), (120, 50), 36, "#FF5050", bold=True, anchor=(VIEW_LEFT, 0.5)),
    ])
    cam_image = ui("CamImage", pos=(SAFE + 335, -360), size=(140, 140), anchor=(0, 1), comps=[
        {"type": "RawImage", "enabled": False, "fields": {"color": [1, 1, 1, 0.25], "raycastTarget": False}},
    ], children=[ui("Icon", size=(110, 110), image="#FFFFFF", sprite="camera", raycast=False, active=False)])
    picture = ui("PhotoImage", pos=(SAFE + 100, -406), size=(250, 290), anchor=(0, 1), image="#F4F1E8", active=False,
                 raycast=False, scale=(0.8, 0.8, 1),
                 children=[
        ui("Before", size=(250, 290), raycast=False, children=[
            ui("Frame", pos=(0, 25), size=(210, 190), image="#20243A", raycast=False),
            text_obj("Mark", "?", (0, 25), (200, 180), 110, "#5A6290", bold=True),
            text_obj("Caption", "the keeper", (0, -110), (240, 50), 32, INK),
        ]),
        ui("After", size=(250, 290), active=False, raycast=False, children=[
            ui("Frame", pos=(0, 25), size=(210, 190), image="#3A2A2A", raycast=False),
            ui("Figure", pos=(0, 10), size=(46, 150), image="#0E0C0E", raycast=False),
            ui("Face", pos=(0, 95), size=(40, 44), image="#DCD6CC", raycast=False),
            text_obj("Caption", "GOT YOU", (0, -110), (240, 50), 34, "#B02020", bold=True),
        ]),
    ])
    # The hint stands over the action buttons, whose PHOTO it names, clear of them at the large size.
    hint = ui("LastScene", pos=(-SAFE, 800), anchor=(1, 0), pivot=(1, 0), size=(640, 90), image="#0B1026C0",
              sprite="rounded_panel", image_type="Sliced", active=False, comps=[comp("ObjectSwitch")], children=[
        text_obj("Text", "Aim at the keeper and tap PHOTO", size=(620, 90), font=36, color=GOLD, bold=True)])
    flash = ui("flashlight", full=True, image="#FFFFFF", active=False, raycast=False)
    blur = ui("BluerImage", full=True, image="#5A000060", raycast=False, scale=(0, 0, 1))
    for key, o in (("PhotoCam", viewfinder), ("CamImage", cam_image), ("PhotoImage", picture), ("LastScene", hint),
                   ("flashlight", flash), ("BluerImage", blur)):
        scene.key(key, o)
    return viewfinder, cam_image, picture, hint, flash, blur


def canvas(scene):
    viewfinder, cam_image, picture, hint, flash, blur = photo(scene)
    finish, objective, help_panel, pause, offer, complete, failed, puzzle = panels(scene)
    # Sibling order is drawing order. The photo card is lifted to index 14 when the shot is taken,
    # above every panel and below only the flash.
    kids = [viewfinder, timer(scene), controls(scene), hint, cam_image, finish, objective, help_panel, pause, offer,
            complete, failed, puzzle, blur, picture, flash]
    # The back key closes the open panel (resume on the pause panel, no thanks on the offer, the menu
    # after the level's end), and otherwise acts as the pause button.
    back = comp("BackKey", controls=[Ref(k) for k in ("ResumeButton", "NoThanksButton", "CompleteMenuButton",
                                                      "FailedMenuButton", "ObjectiveOKButton", "PauseButton")])
    sense = comp("KeeperSense", warnBeyond=8.0, restBeats=1.1, chaseBeats=2.6, giveUpSeconds=1.0,
                 onChaseStart=[call(Ref("Hud"), "KeeperCue", "Heard")], onChaseStop=[call(Ref("Hud"), "KeeperCue", "Lost")])
    return obj("Canvas", comps=[comp("Canvas", referenceResolution=[1920, 1080], matchWidthOrHeight=1), back, sense],
               children=kids)
