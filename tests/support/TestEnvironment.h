#pragma once

namespace QuilvanixTest {

// Registers the GoogleTest listener that installs the assertion hook and
// resets the document singletons before and after every test.
void InstallTestEnvironment();

} // namespace QuilvanixTest
