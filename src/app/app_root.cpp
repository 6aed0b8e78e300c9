/*
 * Centres a large title in an otherwise empty widget and bundles the platform services for the
 * screens.
 */
#include "app/app_root.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvella {

// filePicker_ must stay declared before services_, which is initialised from it.
AppRoot::AppRoot(BinaryMessenger& messenger, SecureKeyValueStore& secureStore,
                 UrlLauncher& urlLauncher, QWidget* parent)
    : QWidget(parent), filePicker_(messenger), services_{secureStore, urlLauncher, filePicker_} {
    setObjectName("appRoot");
    // Until the entry gate arrives the studio shows its name.
    auto* title = new QLabel(tr("Orvella"), this);
    title->setObjectName("appTitle");
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 2.5);
    font.setBold(true);
    title->setFont(font);

    auto* layout = new QVBoxLayout(this);
    // Equal stretches above and below share the spare height, keeping the title in the middle.
    layout->addStretch();
    layout->addWidget(title);
    layout->addStretch();
}

}  // namespace orvella
