import { createRoute, createRouter, lazyRouteComponent, type AnyRoute } from "@tanstack/react-router";
import { recipesQuery } from "@/entities/recipe";
import { ROUTE_PATHS, ROUTES, type RouteKey } from "@/shared/constants";
import { queryClient } from "../providers/query-client";
import { RouteErrorView, RouteNotFoundView } from "./RouterViews";
import { rootRoute } from "./root";
import { parsePlainSearch, stringifyPlainSearch, validateTraceabilitySearch } from "./search";

// Each screen is its own chunk, loaded on first visit (or when a link to it is pointed at).
// The paths come from the one route table; every screen of it must have its route here.
const screens = {
  dashboard: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.dashboard,
    component: lazyRouteComponent(() => import("../routes/dashboard/DashboardPage")),
  }),
  menuPlanning: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.menuPlanning,
    component: lazyRouteComponent(() => import("../routes/operations/menu-planning/MenuPlanningPage")),
  }),
  recipes: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.recipes,
    component: lazyRouteComponent(() => import("../routes/operations/recipes/RecipesPage")),
    // Its list is read on open (the start screen does not read it): the read starts with the
    // screen's code, on the click or on pointing at the link, instead of after it. Not awaited,
    // so the screen still opens at once.
    loader: () => void queryClient.prefetchQuery(recipesQuery()),
  }),
  recipeNew: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.recipeNew,
    component: lazyRouteComponent(() => import("../routes/operations/recipe-new/RecipeNewPage")),
  }),
  recipeEdit: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.recipeEdit,
    component: lazyRouteComponent(() => import("../routes/operations/recipe-edit/RecipeEditPage")),
  }),
  production: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.production,
    component: lazyRouteComponent(() => import("../routes/operations/production/ProductionPage")),
  }),
  productionDetail: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.productionDetail,
    component: lazyRouteComponent(() => import("../routes/operations/production-detail/ProductionDetailPage")),
  }),
  distribution: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.distribution,
    component: lazyRouteComponent(() => import("../routes/operations/distribution/DistributionPage")),
  }),
  ingredients: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.ingredients,
    component: lazyRouteComponent(() => import("../routes/ingredients/IngredientsPage")),
  }),
  inventory: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.inventory,
    component: lazyRouteComponent(() => import("../routes/inventory/InventoryPage")),
  }),
  inventoryDetail: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.inventoryDetail,
    component: lazyRouteComponent(() => import("../routes/inventory-detail/InventoryDetailPage")),
  }),
  shoppingList: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.shoppingList,
    component: lazyRouteComponent(() => import("../routes/shopping-list/ShoppingListPage")),
  }),
  qcDaily: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.qcDaily,
    component: lazyRouteComponent(() => import("../routes/qc/daily/QcDailyPage")),
  }),
  sampleBank: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.sampleBank,
    component: lazyRouteComponent(() => import("../routes/qc/sample-bank/SampleBankPage")),
  }),
  traceability: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.traceability,
    component: lazyRouteComponent(() => import("../routes/qc/traceability/TraceabilityPage")),
    validateSearch: validateTraceabilitySearch,
  }),
  photos: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.photos,
    component: lazyRouteComponent(() => import("../routes/photos/PhotosPage")),
  }),
  audit: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.audit,
    component: lazyRouteComponent(() => import("../routes/audit/AuditPage")),
  }),
  schools: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.schools,
    component: lazyRouteComponent(() => import("../routes/partners/schools/SchoolsPage")),
  }),
  suppliers: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.suppliers,
    component: lazyRouteComponent(() => import("../routes/partners/suppliers/SuppliersPage")),
  }),
  staff: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.staff,
    component: lazyRouteComponent(() => import("../routes/partners/staff/StaffPage")),
  }),
  attendance: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.attendance,
    component: lazyRouteComponent(() => import("../routes/partners/attendance/AttendancePage")),
  }),
  nutritionLab: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.nutritionLab,
    component: lazyRouteComponent(() => import("../routes/nutrition/lab/NutritionLabPage")),
  }),
  insights: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.insights,
    component: lazyRouteComponent(() => import("../routes/insights/InsightsPage")),
  }),
  finance: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.finance,
    component: lazyRouteComponent(() => import("../routes/finance/FinancePage")),
  }),
  budget: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.budget,
    component: lazyRouteComponent(() => import("../routes/finance/budget/BudgetPage")),
  }),
  reports: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.reports,
    component: lazyRouteComponent(() => import("../routes/reports/ReportsPage")),
  }),
  tools: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.tools,
    component: lazyRouteComponent(() => import("../routes/tools/ToolsPage")),
  }),
  notifications: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.notifications,
    component: lazyRouteComponent(() => import("../routes/notifications/NotificationsPage")),
  }),
  settings: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.settings,
    component: lazyRouteComponent(() => import("../routes/settings/SettingsPage")),
  }),
  changelog: createRoute({
    getParentRoute: () => rootRoute,
    path: ROUTES.changelog,
    component: lazyRouteComponent(() => import("../routes/changelog/ChangelogPage")),
  }),
};
/** Refuses a table with a screen left unrouted, keeping the literal paths that links check. */
const everyScreen = <T extends Record<RouteKey, AnyRoute>>(routes: T): T => routes;

export const routeTree = rootRoute.addChildren(everyScreen(screens));

export { ROUTE_PATHS };

/** The shell's scrolling content area and the kit's table box (the first on a screen, its list). */
const CONTENT_AREA = "#main-content";
const TABLE_BOX = ".ui-table-box";

export function createAppRouter() {
  return createRouter({
    routeTree,
    defaultPreload: "intent",
    // Back and forward put every scrolled box back where it was. A fresh visit starts the content
    // area and the list's table box at the top: without these, a box of the same place in the
    // page would take over the scroll of the screen left.
    scrollRestoration: true,
    scrollToTopSelectors: [CONTENT_AREA, TABLE_BOX],
    defaultErrorComponent: RouteErrorView,
    defaultNotFoundComponent: RouteNotFoundView,
    parseSearch: parsePlainSearch,
    stringifySearch: stringifyPlainSearch,
  });
}

export const router = createAppRouter();

declare module "@tanstack/react-router" {
  interface Register {
    router: typeof router;
  }
}
