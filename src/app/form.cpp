// Construction of the main window object: components and the resources
// stored with the window. The handlers live in the layers above and are bound
// by their wiring.
#include "app/form.h"

#include "app/stored_resources.h"
#include "platform/errors.h"

TForm1::TForm1(plat::Backend& b, bool loadStoredResources)
    : backend(b), Draw(b), app(b, Draw), Input(&b), DXSound1(b.audio()), DXWaveList1(&b.audio()) {
    Timer.activeOnly = true;
    app.addTimer(&Timer);
    app.addTimer(&menutimer);
    app.driveKeyboard(&Input);

    // The login boxes: user name and password of at most 20 characters.
    UserEdit.left = 340, UserEdit.top = 332, UserEdit.width = 121, UserEdit.height = 31;
    UserEdit.fontName = "Haettenschweiler", UserEdit.fontHeight = 21;
    UserEdit.background = 0, UserEdit.textColor = 0xAA5050, UserEdit.maxLength = 20;
    PasswordEdit = UserEdit;
    PasswordEdit.top = 412, PasswordEdit.text.clear();
    PasswordEdit.passwordChar = '*', PasswordEdit.lowerCase = true;
    // The battle-name box of the set-up screen; its stored text is longer than
    // the typing limit on purpose.
    Edit1.left = 877, Edit1.top = 734, Edit1.width = 121, Edit1.height = 21;
    Edit1.fontName = "MS Sans Serif", Edit1.fontHeight = 11;
    Edit1.background = 0, Edit1.textColor = 0xFFFFFF, Edit1.maxLength = 8;
    Edit1.text = "Zadej nazev bitvy";
    Draw.addEditBox(&UserEdit);
    Draw.addEditBox(&PasswordEdit);
    Draw.addEditBox(&Edit1);
    Draw.setFocus(&UserEdit);

    Draw.setMode(1024, 768);
    if (loadStoredResources) app::LoadStoredResources(*this);
}

plat::ImageList& TForm1::imageListByCode(int code) {
    switch (code) {
    case 0:
        return ImageListZnaky;
    case 1:
        return ImageListPreviewShips;
    case 2:
        return ImageListPomObr;
    case 3:
        return ImageListShips;
    case 4:
        return ImageListWireframes;
    case 5:
        return ImageListLogin;
    case 6:
        return ImageListParticles;
    case 7:
        return ImageListPanel;
    default:
        throw plat::GameError(plat::ErrorKind::ListIndex,
                              "List index out of bounds (" + std::to_string(code) + ")");
    }
}
